// engine/routines: a component that hosts routines.
//
//   class Loader : public engine::RoutineHost { ... };
//   auto h = loader->StartRoutine(Fetch(url));   // runs up to its first wait now
//   loader->StopRoutine(h);
//
// Its routines stop when it is destroyed or removed, or when its object is
// inactive at a routines phase of the frame.
#pragma once

#include "engine/routines/routine.h"
#include "engine/scene/component.h"

namespace engine {

class RoutineHost : public Component {
 public:
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
};

}  // namespace engine
