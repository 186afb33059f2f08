// engine/ui: the toolkit's engine-wide state (live canvases, pointer
// states), reset with the world.
#pragma once

#include <cstdint>
#include <vector>

namespace engine::ui {
class Canvas;
}

namespace engine::ui::detail {

struct UIStateData {
  std::vector<Canvas*> canvases;
  std::uint64_t nextCanvasOrder = 1;
};

UIStateData& UIState();
void ResetUIState();

}  // namespace engine::ui::detail
