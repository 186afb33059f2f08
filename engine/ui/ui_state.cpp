/*
 * Keeps one lazily built state; a reset overwrites it in place, so references stay valid.
 */
#include "engine/ui/ui_state.h"

namespace engine::ui::detail {

UIStateData& UIState() {
  static UIStateData s;
  return s;
}

void ResetUIState() { UIState() = UIStateData{}; }

}  // namespace engine::ui::detail
