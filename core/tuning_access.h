// The few tuning values the core services read, with their built-in
// defaults while no tuning component is loaded (before the launcher scene,
// and in tests that load none).
#pragma once

namespace tuning {

// Real seconds per game minute (GameConstant::TimeInterval, default 1).
float TimeInterval();
// Amounts up to this are shown in full (GameConstant::DefaultMaxVlaue,
// default 100000).
int DefaultMaxVlaue();

}  // namespace tuning
