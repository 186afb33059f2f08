// What a benchmark learns from each frame it steps: the time (for the median
// and the 99th percentile, which a mean hides) and whether it allocated.
// The buffer is reserved up front so the record itself never allocates in
// the loop.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "bench/counting_allocator.h"

class FrameRecord {
 public:
  explicit FrameRecord(std::size_t frames) { nanos_.reserve(frames); }

  // Steps one frame through `step`, timing it and counting its allocations.
  template <class Step>
  void Frame(Step&& step) {
    const std::uint64_t allocs = benchalloc::Count();
    const auto t0 = std::chrono::steady_clock::now();
    step();
    const auto t1 = std::chrono::steady_clock::now();
    const std::uint64_t made = benchalloc::Count() - allocs;
    allocations_ += made;
    if (made) ++allocatingFrames_;
    if (nanos_.size() < nanos_.capacity()) nanos_.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
    ++frames_;
  }

  std::uint64_t frames() const { return frames_; }

  // median_us, p99_us, allocs_per_frame, allocating_frames_pct.
  void Report(benchmark::State& state) {
    if (frames_ == 0) return;
    std::vector<double> sorted = nanos_;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&](double q) { return sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1))]; };
    if (!sorted.empty()) {
      state.counters["median_us"] = at(0.5) / 1000.0;
      state.counters["p99_us"] = at(0.99) / 1000.0;
    }
    const double n = static_cast<double>(frames_);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations_) / n;
    state.counters["allocating_frames_pct"] = 100.0 * static_cast<double>(allocatingFrames_) / n;
  }

 private:
  std::vector<double> nanos_;
  std::uint64_t frames_ = 0;
  std::uint64_t allocations_ = 0;
  std::uint64_t allocatingFrames_ = 0;
};
