// Per-iteration wall times of a benchmark, reported as its median and p99
// beside the mean and CPU time the library reports.
//
//   LatencySamples samples;
//   for (auto _ : state) { auto t = samples.Start(); ...; samples.Stop(t); }
//   samples.Report(state, "ms");   // counters median_ms, p99_ms
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

class LatencySamples {
 public:
  using Clock = std::chrono::steady_clock;

  // Room for `capacity` samples, reserved up front so that keeping one
  // never allocates in a timed loop; samples beyond it are dropped.
  explicit LatencySamples(std::size_t capacity = 1 << 16) { seconds_.reserve(capacity); }

  Clock::time_point Start() const { return Clock::now(); }
  // The time since `t0` in seconds, kept.
  double Stop(Clock::time_point t0) {
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    Add(s);
    return s;
  }
  void Add(double seconds) {
    if (seconds_.size() < seconds_.capacity()) seconds_.push_back(seconds);
  }

  // Seconds; 0 without samples.
  double Median() {
    if (seconds_.empty()) return 0;
    std::sort(seconds_.begin(), seconds_.end());
    return seconds_[(seconds_.size() - 1) / 2];
  }

  // `unit` is "ms" or "us".
  void Report(benchmark::State& state, const std::string& unit) {
    if (seconds_.empty()) return;
    std::sort(seconds_.begin(), seconds_.end());
    const double scale = unit == "us" ? 1e6 : 1e3;
    const auto at = [&](double q) {
      const std::size_t i = static_cast<std::size_t>(std::ceil(q * static_cast<double>(seconds_.size()))) - 1;
      return seconds_[std::min(i, seconds_.size() - 1)] * scale;
    };
    state.counters["median_" + unit] = at(0.5);
    state.counters["p99_" + unit] = at(0.99);
  }

 private:
  std::vector<double> seconds_;
};
