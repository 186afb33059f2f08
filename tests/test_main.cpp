/*
 * Installs the engine's builtins once, before any test runs.
 */
#include <gtest/gtest.h>

#include "engine/builtins/builtins.h"

int main(int argc, char** argv) {
  engine::InstallBuiltins();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
