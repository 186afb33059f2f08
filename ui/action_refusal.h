// The one dialog of a player action whose save the store refused: memory is
// as it was before the tap, and the player is asked to try again.
//
//   CActionResult done = ExecuteTaskClaim(id);
//   if (!done.Allowed()) ShowActionRefusal(done);
//
// Other refusals show nothing here (the panel answers them its own way: a
// toast, an offer, a click sound). True when the dialog opened.
#pragma once

#include "simulation/action_result.h"

bool ShowActionRefusal(const CActionResult& result);
