// The end of the first tutorial: the tutorial-done key, the map and the
// player data the tutorial held back land in the store together.
//
//   CActionResult end = ExecuteTutorialEnd();
//   if (!end.Allowed()) ShowActionRefusal(end);   // the store holds none of them
//
// Until the key is written the gated values live in memory only; writing it
// alone would leave a save that says "done" with no task list. A refused
// save leaves the store without the key (the tutorial runs again on the
// next start) and memory as it was.
#pragma once

#include "simulation/action_result.h"

CActionResult ExecuteTutorialEnd();
