/*
 * Keeps one process-wide size that starts at the reference canvas and returns to it on Reset.
 */
#include "engine/screen/screen.h"

namespace engine {
namespace {
struct Size {
  int w = static_cast<int>(kReferenceCanvasSize.x);
  int h = static_cast<int>(kReferenceCanvasSize.y);
};
Size& S() {
  static Size s;
  return s;
}
}  // namespace

int Screen::width() { return S().w; }
int Screen::height() { return S().h; }
void Screen::SetSize(int width, int height) {
  // Zero and negative sizes become 1, so neither dimension is ever below one pixel.
  S().w = width > 0 ? width : 1;
  S().h = height > 0 ? height : 1;
}
void Screen::Reset() { S() = Size{}; }

}  // namespace engine
