// The pointer event kinds a control's listener receives (XPointEvent).
// Listeners act on PointerClick; the hold-down buttons also on PointerDown
// and Press (a press held longer than 0.5 s).
#pragma once

#include <cstdint>

enum class GameEventTriggerType : std::int32_t {
  PointerEnter = 0,
  PointerExit = 1,
  PointerDown = 2,
  PointerUp = 3,
  PointerClick = 4,
  Drag = 5,
  Drop = 6,
  Scroll = 7,
  UpdateSelected = 8,  // never raised
  Select = 9,          // never raised
  Deselect = 10,       // never raised
  Move = 11,           // never raised
  InitializePotentialDrag = 12,
  BeginDrag = 13,
  EndDrag = 14,  // never raised
  Submit = 15,   // never raised
  Cancel = 16,   // never raised
  Press = 17,
};
