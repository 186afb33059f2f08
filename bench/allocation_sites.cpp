/*
 * Collects call stacks in a fixed buffer and later groups equal ones into a list of allocation
 * sites. BeginFrameSites marks the buffer's position and opens recording, TakeSite appends a stack
 * for each allocation, and EndFrameSites closes recording and either keeps the frame's stacks or
 * moves back to the mark. PrintSites must run outside a frame, because its own containers
 * allocate.
 */
#include "bench/allocation_sites.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace benchalloc {
namespace {

constexpr int kDepth = 16;
constexpr int kSkip = 2;
// 131072 stacks of 136 bytes on a 64-bit system, about 18 MB.
constexpr std::size_t kMaxStacks = 1 << 17;

struct Stack {
  std::array<void*, kDepth> frames{};
  int depth = 0;
};

// Plain storage taken before the first frame, so taking a site never allocates.
Stack* stacks = nullptr;
std::size_t used = 0;
// The value of `used` when the current frame began.
std::size_t frameStart = 0;
std::size_t dropped = 0;
std::atomic<bool> taking{false};
// Set while a stack is being taken: if backtrace itself allocates, the nested TakeSite returns at
// once instead of recursing.
thread_local bool inside = false;

}  // namespace

bool SitesWanted() {
  static const bool wanted = std::getenv("FIRESTATION_BENCH_ALLOC_SITES") != nullptr;
  return wanted;
}

void BeginFrameSites() {
  if (!stacks) {
    // calloc does not pass through the replaced operator new, so the buffer is not counted as an
    // allocation.
    stacks = static_cast<Stack*>(std::calloc(kMaxStacks, sizeof(Stack)));
    void* warm[2];
    backtrace(warm, 2);  // loads the unwinder before any frame
  }
  frameStart = used;
  taking.store(true, std::memory_order_relaxed);
}

void EndFrameSites(bool keep) {
  taking.store(false, std::memory_order_relaxed);
  // With the mark at 40 and 15 stacks taken, `used` goes from 55 back to 40 and the next frame
  // overwrites them.
  if (!keep) used = frameStart;
}

void TakeSite() {
  if (!taking.load(std::memory_order_relaxed) || inside) return;
  inside = true;
  if (used < kMaxStacks) {
    Stack& s = stacks[used++];
    s.depth = backtrace(s.frames.data(), kDepth);
  } else {
    ++dropped;
  }
  inside = false;
}

void PrintSites() {
  if (!stacks || used == 0) return;
  // The first two frames are the allocator's own.
  std::map<std::vector<void*>, int> counts;
  std::set<void*> addresses;
  for (std::size_t i = 0; i < used; ++i) {
    const Stack& s = stacks[i];
    // The min keeps the range valid for a stack shorter than kSkip, which gives an empty key.
    std::vector<void*> key(s.frames.begin() + std::min(kSkip, s.depth), s.frames.begin() + s.depth);
    ++counts[key];
    addresses.insert(key.begin(), key.end());
  }
  std::map<void*, std::string> names;
  for (void* a : addresses) {
    Dl_info info{};
    if (!dladdr(a, &info) || !info.dli_fname) continue;
    // A return address points just past its call, so 1 is taken off to land on the calling line:
    // address 0x1235 with base 0x1000 gives 0x234.
    const auto offset = reinterpret_cast<std::uintptr_t>(a) - reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1;
    char cmd[1024];
    std::snprintf(cmd, sizeof cmd, "addr2line -f -C -s -e '%s' 0x%zx", info.dli_fname, static_cast<std::size_t>(offset));
    std::string out;
    if (FILE* p = popen(cmd, "r")) {
      char line[512];
      while (std::fgets(line, sizeof line, p)) {
        // addr2line -f answers with the function and the position on separate lines; these are
        // joined into one.
        line[std::strcspn(line, "\n")] = ' ';
        out += line;
      }
      pclose(p);
    }
    names[a] = out;
  }
  std::vector<std::pair<int, const std::vector<void*>*>> sorted;
  // Pointers into the map stay valid, as no entry is added or removed from here on.
  for (const auto& [key, n] : counts) sorted.push_back({n, &key});
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::fprintf(stderr, "allocations in quiet frames: %zu kept, %zu beyond the buffer\n", used, dropped);
  for (const auto& [n, key] : sorted) {
    std::fprintf(stderr, "%6d\n", n);
    for (void* a : *key) std::fprintf(stderr, "        %s\n", names[a].c_str());
  }
  used = frameStart = dropped = 0;
}

}  // namespace benchalloc
