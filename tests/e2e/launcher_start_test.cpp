// The program's own start: a fresh data folder, the embedded resource server
// serving the shipped server files, the player agreeing to the popup.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/game_define.h"
#include "engine/formats/ini_file.h"
#include "support/game_fixture.h"

namespace {
// Drives the program's start from the launcher's popup to the running game and reads the launcher,
// GameMain and the log to see how far it came. Tests that need another start change the boot
// options: agreePrivacy set to false leaves the popup open, and resourceServer replaces the
// address. Between two BootGame calls in one test, ShutdownGame and World::Reset clear the earlier
// run.
class LauncherStart : public GameFixture {};
}  // namespace

TEST_F(LauncherStart, AFreshFolderReachesTheGameWithTheShippedServerFile) {
  engine::IniFile shipped;
  ASSERT_TRUE(shipped.Load(std::string(FIRESTATION_PACKAGE_DIR) + "/server/SerResVersion.data"));
  ASSERT_TRUE(Boot());
  // rfind from position 0 is a prefix test, so the port after the colon may be any.
  EXPECT_EQ(GameDefine::LuancherURL().rfind("http://127.0.0.1:", 0), 0u);
  EXPECT_EQ(GameMain::Instance()->GetResVersion(), shipped.Get("SvrResVer", "ResVer", "?"));
  EXPECT_EQ(GameMain::Instance()->GetServerIP(), shipped.Get("SvrResVer", "SvrIP", "?"));
  // Unlike the two values above, the expected port is written out here and not read from the
  // shipped file.
  EXPECT_EQ(GameMain::Instance()->GetServerPort(), 16201);
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  EXPECT_FALSE(Luancher::Instance());  // the launcher scene is gone with its screen
  EXPECT_EQ(Host()->CountCalls("Login"), 1u);
  // A second start goes straight through: no popup, no unpack.
  log_.clear();
  ASSERT_TRUE(Restart());
  EXPECT_FALSE(Logged("the privacy terms were agreed to"));
  EXPECT_FALSE(Logged("load zip:"));
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
}

TEST_F(LauncherStart, WithoutAnAnswerTheGameWaitsAtThePopup) {
  GameBootOptions o = Options();
  o.agreePrivacy = false;
  ASSERT_TRUE(BootGame(o));
  Step(30 * 20);
  ASSERT_TRUE(Luancher::Instance());
  EXPECT_TRUE(Luancher::Instance()->IsPolicyPopShown());
  // Passes both when GameMain does not exist yet and when it exists without being initialized.
  EXPECT_FALSE(GameMain::Instance() && GameMain::Instance()->initialized());
  EXPECT_FALSE(std::filesystem::exists(GameDefine::AssetBundleSavePath() + "csv.resource"));
}

TEST_F(LauncherStart, ABadResourceServerAddressStopsTheStart) {
  // Two addresses have a wrong scheme and the third has none.
  for (const char* bad : {"file:///tmp/", "ftp://127.0.0.1/", "127.0.0.1:80/x/"}) {
    GameBootOptions o = Options();
    o.resourceServer = bad;
    EXPECT_FALSE(BootGame(o)) << bad;
    EXPECT_TRUE(Logged("the resource server must be an http or https address")) << bad;
    ShutdownGame();
    engine::World::Reset();
  }
}

TEST_F(LauncherStart, AClickOnAgreeStartsTheGameAndOnRefuseQuits) {
  GameBootOptions o = Options();
  o.agreePrivacy = false;
  ASSERT_TRUE(BootGame(o));
  ASSERT_TRUE(StepUntil([] { return Luancher::Instance() && Luancher::Instance()->IsPolicyPopShown(); }));
  Click(engine::World::Get().Find("Canvas/ResCheck"), "PolicyPop/ButtonOK");
  EXPECT_TRUE(Logged("the privacy terms were agreed to"));
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));

  // On a fresh folder, refusing quits.
  TempDir other;
  ShutdownGame();
  engine::World::Reset();
  // The first folder already holds the agreement and would skip the popup, so refusing needs a new
  // one.
  o.dataDir = other.str();
  ASSERT_TRUE(BootGame(o));
  ASSERT_TRUE(StepUntil([] { return Luancher::Instance() && Luancher::Instance()->IsPolicyPopShown(); }));
  Click(engine::World::Get().Find("Canvas/ResCheck"), "PolicyPop/ButtonCancle");
  EXPECT_TRUE(StepUntil([] { return engine::World::Get().quitRequested(); }, 10));
}
