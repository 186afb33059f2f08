// A fireman's action state: idle, resting after a call, and the steps of a
// call-out (the garage sets StartAttendance and EndOfFireTruck, the
// fireman's own cycle the rest).
#pragma once

enum class PlayerActionState : int {
  Casual = 0,
  Busy = 1,
  StartAttendance = 2,
  GetEquipment = 3,
  ReadyForAttendance = 4,
  FireTruckSetOff = 5,
  EndOfFireTruck = 6,
  ReturnEquipment = 7,
  EndOfAttendance = 8,
};
