// The tuning values the save model and the progress controller read, with
// their built-in defaults while no tuning component is loaded (before the
// launcher scene, and in unit tests that load none).
//
//   std::int64_t start = playertuning::DefaultMoneyVlaue();   // 5000 by default
//   if (auto* spins = playertuning::TurntableIntervalDataList()) spins->clear();
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "core/game_constant.h"
#include "core/tuning_access.h"

namespace playertuning {

// The live component's value of `field`, or `fallback` without one.
template <class T>
T Value(T GameConstant::*field, T fallback) {
  const GameConstant* g = GameConstant::GetInstance();
  return g ? g->*field : fallback;
}

inline std::int32_t DefaultMoneyVlaue() { return Value(&GameConstant::DefaultMoneyVlaue, 5000); }
inline std::int32_t DefaultMaxVlaue() { return tuning::DefaultMaxVlaue(); }
inline std::uint8_t CardFightInitTimes() { return Value<std::uint8_t>(&GameConstant::CardFightInitTimes, 5); }
inline std::int32_t FreeBoxInterval() { return Value(&GameConstant::FreeBoxInterval, 14400); }
inline std::int32_t FireRaidMaxLevel() { return Value(&GameConstant::FireRaidMaxLevel, 9); }
inline float MedalCountIncomeRatio() { return Value(&GameConstant::MedalCountIncomeRatio, 0.01f); }
inline float DogPercentageOfRevenue() { return Value(&GameConstant::DogPercentageOfRevenue, 0.2f); }
inline std::int32_t DogIocnLifeTime() { return Value(&GameConstant::DogIocnLifeTime, 1440); }
inline std::int32_t MailIntervalTime() { return Value(&GameConstant::MailIntervalTime, 5); }
inline std::int32_t MailTodayMaxCount() { return Value(&GameConstant::MailTodayMaxCount, 5); }
inline glm::vec3 CameraOffset() { return Value(&GameConstant::CameraOffset, glm::vec3(0.0f)); }

// The interval lists live on the component; without one there are none
// (no wheel spins and no quizzes per day).
inline std::vector<std::int32_t>* TurntableIntervalDataList() {
  GameConstant* g = GameConstant::GetInstance();
  return g ? &g->TurntableIntervalDataList : nullptr;
}
inline std::vector<std::int32_t>* AnswerIntervalDataList() {
  GameConstant* g = GameConstant::GetInstance();
  return g ? &g->AnswerIntervalDataList : nullptr;
}

}  // namespace playertuning
