#pragma once

#include <cstdint>

enum class GameState_Enum : std::int32_t {
  GameState_Luancher = 0,
  GameState_Login = 1,
  GameState_Game = 2,
};
