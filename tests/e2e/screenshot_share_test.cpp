// Screenshot shares: the screen, or one element's rectangle, captured into
// the data folder's "Screenshot/" and handed to the host, which answers
// "cancelled" as for every share. Headless the capture is a black picture of
// the right size.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/game_define.h"
#include "core/game_function.h"
#include "core/game_main.h"
#include "engine/camera/camera.h"
#include "engine/capture/screen_capture.h"
#include "engine/scene/world.h"
#include "engine/screen/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "services/alipay_wechat_pay.h"
#include "support/game_fixture.h"
#include "support/read_file.h"

namespace {

namespace fs = std::filesystem;

// Shares a picture through the game's two entry points, waits for the host to receive it, then
// reads the file back from disk. Only the path, the arguments and the size in the PNG header are
// checked, because a headless capture has no picture to compare.
class ScreenshotShare : public GameFixture {
 protected:
  // The one share handed to the host: its picture's path.
  std::string SharedPath() {
    // The share reaches the host only after some steps. The count must be exactly one, so a test
    // can share once. EXPECT is used because a fatal assertion cannot return from a function that
    // gives a string; on a timeout the path comes back empty.
    EXPECT_TRUE(StepUntil([] { return Host()->CountCalls("WeChat_ShareImage") == 1; }));
    for (const auto& call : Host()->calls())
      if (call.method == "WeChat_ShareImage") return call.args.at(0);
    return {};
  }
  static std::uint32_t Be32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    // Most significant byte first: 00 00 02 EE gives 2, then 2 * 256 + 238 = 750. Without the
    // unsigned cast, EE could be sign-extended and spoil the sum.
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(s.at(at + i));
    return v;
  }
};

TEST_F(ScreenshotShare, TheWholeScreenIsWrittenToTheDataFolderAndHandedToTheHost) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  EXPECT_TRUE(AlipayWeChatPay::WeChat_ShareImage(true));
  const std::string path = SharedPath();
  const fs::path folder = fs::path(GameDefine::AppPersistentDataPath()) / "Screenshot";
  EXPECT_EQ(fs::path(path).parent_path(), folder.lexically_normal());
  EXPECT_EQ(fs::path(path).extension(), ".png");
  const std::string png = ReadWholeFile(path);
  // The PNG signature and the first chunk's length and type fill 16 bytes; width and height
  // follow, four bytes each, ending at 24.
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_EQ(Be32(png, 16), static_cast<std::uint32_t>(engine::Screen::width()));
  EXPECT_EQ(Be32(png, 20), static_cast<std::uint32_t>(engine::Screen::height()));
  for (const auto& call : Host()->calls())
    if (call.method == "WeChat_ShareImage") {
      // The flag given to WeChat_ShareImage arrives as text in the second argument.
      EXPECT_EQ(call.args.at(1), "true");
    }
  Step(3);
  EXPECT_TRUE(fs::exists(path));  // the host keeps the picture
}

TEST_F(ScreenshotShare, AnElementIsCutToItsRectangleOnScreen) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  auto roots = engine::ui::Canvas::RootCanvases();
  ASSERT_FALSE(roots.empty());
  engine::ui::Canvas& canvas = *roots.back();
  engine::Object* element = engine::World::Get().CreateObject("ShareCard", canvas.object().handle()).Get();
  ASSERT_NE(element, nullptr);
  auto* rt = element->AddComponent<engine::ui::RectTransform>();
  // Smaller than the screen, so that a capture of the whole screen cannot pass for the element's.
  rt->sizeDelta = {300.0f, 200.0f};
  rt->anchoredPosition = {40.0f, -100.0f};
  Step();

  EXPECT_TRUE(AlipayWeChatPay::WeChat_ShareRectImage(canvas, *element, false));
  const std::string path = SharedPath();
  const std::string png = ReadWholeFile(path);
  ASSERT_GT(png.size(), 24u);
  const engine::Object* cam = GameMain::UICamera().Get();
  ASSERT_NE(cam, nullptr);
  // The expected size is projected through the UI camera, since 300 by 200 are canvas units and
  // need not equal screen pixels.
  const engine::Rect r = GameFunction::GetSpaceRect(
      canvas, *element, *cam->GetComponent<engine::Camera>(),
      {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())});
  const engine::PixelRect px = engine::ClipToScreen(r);
  // Keeps the casts below meaningful: a negative width would turn into a huge unsigned number.
  EXPECT_GT(px.width, 0);
  EXPECT_EQ(Be32(png, 16), static_cast<std::uint32_t>(px.width));
  EXPECT_EQ(Be32(png, 20), static_cast<std::uint32_t>(px.height));
  EXPECT_LT(px.width, engine::Screen::width());
  EXPECT_TRUE(Logged("ShareImageRectToWechat:" + path));
}

}  // namespace
