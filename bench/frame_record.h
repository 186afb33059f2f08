// What a benchmark learns from each frame it steps: the time (for the median
// and the 99th percentile, which a mean hides) and whether it allocated.
// A frame that makes no object and commits nothing to the store is quiet:
// it should not allocate at all. The buffer is reserved up front so the
// record itself never allocates in the loop.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "bench/allocation_sites.h"
#include "bench/counting_allocator.h"
#include "bench/latency_samples.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/world.h"

class FrameRecord {
 public:
  explicit FrameRecord(std::size_t frames) : times_(frames) {}

  // Steps one frame through `step`, timing it and counting its allocations.
  template <class Step>
  void Frame(Step&& step) {
    const std::uint64_t objects = engine::World::Get().ObjectsMade();
    const std::uint64_t commits = engine::Preferences::Counters().commits;
    const bool sites = benchalloc::SitesWanted();
    if (sites) benchalloc::BeginFrameSites();
    const std::uint64_t allocs = benchalloc::Count();
    const auto t0 = std::chrono::steady_clock::now();
    step();
    const auto t1 = std::chrono::steady_clock::now();
    const std::uint64_t made = benchalloc::Count() - allocs;
    allocations_ += made;
    if (made) ++allocatingFrames_;
    const bool quiet = engine::World::Get().ObjectsMade() == objects && engine::Preferences::Counters().commits == commits;
    if (quiet && made) {
      quietAllocations_ += made;
      ++quietAllocatingFrames_;
    }
    if (sites) benchalloc::EndFrameSites(quiet && made);
    times_.Add(std::chrono::duration<double>(t1 - t0).count());
    ++frames_;
  }

  std::uint64_t frames() const { return frames_; }

  // median_us, p99_us, allocs_per_frame, allocating_frames_pct, and the
  // allocations of quiet frames with the number of such frames that made any
  // (both 0 is the goal).
  void Report(benchmark::State& state) {
    if (frames_ == 0) return;
    times_.Report(state, "us");
    const double n = static_cast<double>(frames_);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations_) / n;
    state.counters["allocating_frames_pct"] = 100.0 * static_cast<double>(allocatingFrames_) / n;
    state.counters["quiet_frame_allocs"] = static_cast<double>(quietAllocations_);
    state.counters["quiet_allocating_frames"] = static_cast<double>(quietAllocatingFrames_);
    if (benchalloc::SitesWanted()) benchalloc::PrintSites();
  }

 private:
  LatencySamples times_;
  std::uint64_t frames_ = 0;
  std::uint64_t allocations_ = 0;
  std::uint64_t allocatingFrames_ = 0;
  std::uint64_t quietAllocations_ = 0;
  std::uint64_t quietAllocatingFrames_ = 0;
};
