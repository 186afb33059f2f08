// Combinations and permutations of a list, in the game's fixed orders.
//
//   PermutationAndCombination<char>::GetCombination({'A','B','C'}, 2)  // BC, AC, AB
//   PermutationAndCombination<char>::GetPermutation({'A','B','C'})     // ABC ACB BAC BCA CBA CAB
//
// None (nullopt) when the list has fewer items than asked; n <= 0 gives no
// combinations.
#pragma once

#include <optional>
#include <utility>
#include <vector>

template <class T>
class PermutationAndCombination {
 public:
  using List = std::vector<T>;
  using Lists = std::vector<List>;

  static void Swap(T& a, T& b) { std::swap(a, b); }

  static std::optional<Lists> GetCombination(const List& t, int n) {
    if (static_cast<int>(t.size()) < n) return std::nullopt;
    Lists out;
    if (n <= 0) return out;
    std::vector<int> b(static_cast<std::size_t>(n));
    Combination(t, static_cast<int>(t.size()), n, b, n, out);
    return out;
  }

  static Lists GetPermutation(const List& t) {
    Lists out;
    if (t.empty()) return out;
    List copy = t;
    Permutation(copy, 0, static_cast<int>(copy.size()) - 1, out);
    return out;
  }

  static std::optional<Lists> GetPermutation(const List& t, int n) {
    auto combos = GetCombination(t, n);
    if (!combos) return std::nullopt;
    Lists out;
    for (List& c : *combos)
      for (List& p : GetPermutation(c)) out.push_back(std::move(p));
    return out;
  }

  // The orderings made by exchanging items start..end of the array.
  static std::optional<Lists> GetPermutation(List t, int start, int end) {
    if (start < 0 || end > static_cast<int>(t.size()) - 1 || start > end) return std::nullopt;
    Lists out;
    Permutation(t, start, end, out);
    return out;
  }

 private:
  static void Combination(const List& t, int n, int m, std::vector<int>& b, int M, Lists& out) {
    for (int i = n; i >= m; --i) {
      b[static_cast<std::size_t>(m - 1)] = i - 1;
      if (m > 1) {
        Combination(t, i - 1, m - 1, b, M, out);
      } else {
        List pick;
        for (int k = 0; k < M; ++k) pick.push_back(t[static_cast<std::size_t>(b[static_cast<std::size_t>(k)])]);
        out.push_back(std::move(pick));
      }
    }
  }

  static void Permutation(List& t, int start, int end, Lists& out) {
    if (start == end) {
      out.push_back(t);
      return;
    }
    for (int i = start; i <= end; ++i) {
      Swap(t[static_cast<std::size_t>(start)], t[static_cast<std::size_t>(i)]);
      Permutation(t, start + 1, end, out);
      Swap(t[static_cast<std::size_t>(start)], t[static_cast<std::size_t>(i)]);
    }
  }
};
