/*
 * Installs the engine's builtins, then runs the registered benchmarks; an unrecognised argument
 * ends with 1.
 */
#include <benchmark/benchmark.h>

#include "engine/builtins/builtins.h"

int main(int argc, char** argv) {
  engine::InstallBuiltins();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
