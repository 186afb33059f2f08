// The kinds of character the station spawns: firemen (vehicle crews) and
// workers (the staff an item brings, who stay at its "StaffSlot").
#pragma once

enum class RoleType_Enum : int {
  FiremanType = 0,
  WorkerType = 1,
};
