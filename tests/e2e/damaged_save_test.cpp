// The player's save store when its file is damaged or cannot be made: the
// damaged file is kept, the player is told, and what is earned afterwards is
// saved on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/state_storage.h"
#include "simulation/player_controller.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"
#include "core/save_store_open.h"
#include "support/game_fixture.h"

namespace fs = std::filesystem;

namespace {

class DamagedSave : public GameFixture {
 protected:
  std::string Store() const { return data_.str() + "prefs.sqlite"; }
  std::vector<fs::path> SetAside() const {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(data_.path()))
      if (e.path().filename().string().rfind("prefs.sqlite.damaged-", 0) == 0 &&
          e.path().filename().string().find("-wal") == std::string::npos &&
          e.path().filename().string().find("-shm") == std::string::npos)
        out.push_back(e.path());
    return out;
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::string TextOf(const std::string& path) {
    engine::Object* screen = engine::World::Get().Find("Canvas/ResCheck").Get();
    engine::Object* t = screen ? screen->Find(path).Get() : nullptr;
    auto* text = t ? t->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->text.get() : std::string();
  }
};

}  // namespace

TEST_F(DamagedSave, IsKeptAsideThePlayerIsToldAndANewStoreKeepsWhatIsEarned) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  ShutdownGame();
  engine::World::Reset();

  const std::string junk(6000, 'j');
  std::ofstream(Store(), std::ios::binary | std::ios::trunc) << junk;
  ASSERT_TRUE(BootGame(Options()));
  ASSERT_EQ(SetAside().size(), 1u);
  EXPECT_EQ(Read(SetAside()[0]), junk);  // never deleted, never changed
  EXPECT_TRUE(Logged("the save store could not be read"));
  // The launcher tells the player and waits for the answer.
  Step(30 * 3);
  ASSERT_TRUE(Luancher::Instance());
  EXPECT_TRUE(Luancher::Instance()->IsSaveNoticeShown());
  EXPECT_NE(TextOf("SaveNoticePop/ImageBG/Text_Content").find("存档已损坏"), std::string::npos);
  EXPECT_EQ(Luancher::Instance()->eLuancherState, LuancherState_StartVerify);
  ASSERT_TRUE(PressLauncherButton("SaveNoticePop/ImageBG/ButtonOK"));
  ASSERT_TRUE(StepThroughLauncher());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));

  // The new store is a file: a value saved now is there after a restart
  // (with the tutorial marked done, which the login would otherwise wipe).
  StateStorage::SaveData<bool>(CPlayerController::GetInstance().PlayerData().GuideKey(), true);
  StateStorage::SaveData<std::int64_t>("DamagedSaveProbe", 4321);
  ASSERT_TRUE(Restart());  // no notice this time: the launcher goes through
  EXPECT_EQ(StateStorage::LoadData<std::int64_t>("DamagedSaveProbe"), 4321);
  EXPECT_EQ(SetAside().size(), 1u);  // nothing more set aside
}

TEST_F(DamagedSave, AStoreThatCannotBeMadeStopsTheStart) {
  fs::create_directories(Store());  // a folder where the file must go
  EXPECT_FALSE(BootGame(Options()));
  EXPECT_NE(SaveStoreError().find("the save store cannot be opened"), std::string::npos) << SaveStoreError();
  EXPECT_TRUE(fs::is_directory(Store()));
  EXPECT_TRUE(SetAside().empty());
}
