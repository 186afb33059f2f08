#include "core/tuning_access.h"

// The tuning component is its own file; read it when it is part of the build.
#if __has_include("core/game_constant.h")
#include "core/game_constant.h"
#define FIRESTATION_HAS_GAME_CONSTANT 1
#endif

namespace tuning {

float TimeInterval() {
#ifdef FIRESTATION_HAS_GAME_CONSTANT
  if (const GameConstant* g = GameConstant::GetInstance()) return g->TimeInterval;
#endif
  return 1.0f;
}

int DefaultMaxVlaue() {
#ifdef FIRESTATION_HAS_GAME_CONSTANT
  if (const GameConstant* g = GameConstant::GetInstance()) return g->DefaultMaxVlaue;
#endif
  return 100000;
}

}  // namespace tuning
