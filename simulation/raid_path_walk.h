// The raid's staging moves: an object walks the points of a path (the
// children of a path object, in order) at a speed in world units per scaled
// second. The raid's truck and crew use it until they ride the engine's
// waypoint movers; the walk is bounded, so a broken path never holds the
// battle up.
//
//   co_await WalkPath(truckBody, raidScene->Find("WayPoint/fire"), 8.0f, onStep);
#pragma once

#include <functional>

#include "engine/routines/routine.h"
#include "engine/scene/handle.h"

// Ends at the last point, when the walker or the path is gone, or after
// `maxSeconds`; `onStep` runs after every move (the raid camera follows).
engine::Routine WalkPath(engine::ObjectHandle walker, engine::ObjectHandle path, float speed,
                         std::function<void()> onStep = {}, float maxSeconds = 20.0f);
