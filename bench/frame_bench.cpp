/*
 * Times World::Step at 1/30 s on a world reset once, before the loop.
 */
#include <benchmark/benchmark.h>

#include "engine/scene/world.h"

static void BM_EmptyFrame(benchmark::State& state) {
  engine::World::Reset();
  auto& world = engine::World::Get();
  for (auto _ : state) world.Step(1.0f / 30);
}
BENCHMARK(BM_EmptyFrame);
