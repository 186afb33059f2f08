// TableDictionary: a keyed container of table records that enumerates in
// insertion order (file order) and finds by hash.
//
// The records are owned by the dictionary and never move, so the pointers a
// lookup hands out stay valid for the dictionary's life.
//
//   TableDictionary<int, CBuildingData> buildings;
//   buildings.Add(101, std::make_unique<CBuildingData>());   // false if present
//   if (const CBuildingData* b = buildings.Find(101)) ...
//   for (const auto& [id, building] : buildings) ...          // file order
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

template <class K, class V>
class TableDictionary {
 public:
  struct Entry {
    K key;
    std::unique_ptr<V> value;
  };

  // Iterates (key, record&) pairs in insertion order.
  template <class EntryIt, class Ref>
  class Iterator {
   public:
    Iterator(EntryIt it) : it_(it) {}
    std::pair<const K&, Ref> operator*() const { return {it_->key, *it_->value}; }
    Iterator& operator++() {
      ++it_;
      return *this;
    }
    bool operator==(const Iterator& o) const { return it_ == o.it_; }

   private:
    EntryIt it_;
  };
  using iterator = Iterator<typename std::vector<Entry>::iterator, V&>;
  using const_iterator = Iterator<typename std::vector<Entry>::const_iterator, const V&>;

  // Adds under `key`; false, and the value dropped, when the key is present.
  bool Add(const K& key, std::unique_ptr<V> value) {
    if (index_.count(key)) return false;
    index_.emplace(key, entries_.size());
    entries_.push_back(Entry{key, std::move(value)});
    return true;
  }

  // The record under `key`, made with its default constructor when absent.
  V& FindOrAdd(const K& key) {
    if (V* found = Find(key)) return *found;
    Add(key, std::make_unique<V>());
    return *entries_.back().value;
  }

  V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : entries_[it->second].value.get();
  }
  bool Contains(const K& key) const { return index_.count(key) != 0; }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() {
    entries_.clear();
    index_.clear();
  }

  iterator begin() { return iterator(entries_.begin()); }
  iterator end() { return iterator(entries_.end()); }
  const_iterator begin() const { return const_iterator(entries_.begin()); }
  const_iterator end() const { return const_iterator(entries_.end()); }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<K, std::size_t> index_;
};
