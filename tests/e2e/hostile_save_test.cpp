// A played data folder with saved values an unlucky player or someone with
// the folder could leave: each start still reaches the game, keeps what it
// can and logs what it dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>

#include <fmt/format.h>

#include "core/date_time.h"
#include "core/game_common.h"
#include "core/state_storage.h"
#include "data/date_text.h"
#include "data/email_data_mgr.h"
#include "data/game_data_mgr.h"
#include "data/player_email_data.h"
#include "simulation/player_controller.h"
#include "data/player_tuning.h"
#include "simulation/card_box_action.h"
#include "simulation/double_event.h"
#include "simulation/event_reward.h"
#include "simulation/game_map_manager.h"
#include "simulation/speed_up_energy.h"
#include "simulation/station_economy.h"
#include "engine/prefs/preferences.h"
#include "support/game_fixture.h"

namespace {

// Boots the game on a data folder, shuts it down, rewrites stored values while nothing runs, then
// boots again on the same folder and checks what the game made of them. PlayedFolder has to come
// first, since it fills id_, from which the tests build the player's storage keys. WithStore and
// EditStored open the preferences file themselves, so they belong between a shutdown with its
// World::Reset and the next boot. BootToGame empties log_ before it starts, so lines of an earlier
// start cannot satisfy a later log check.
class HostileSave : public GameFixture {
 protected:
  // A folder played through the tutorial, shut down.
  void PlayedFolder(const std::function<void(CLocalPlayerData&)>& play = nullptr) {
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(StepUntil([&] { return InGame(); }));
    CLocalPlayerData& player = CPlayerController::GetInstance().PlayerData();
    StateStorage::SaveData<bool>(player.GuideKey(), true);
    // The callback runs with the game still up, because it needs the live player and the loaded
    // data tables.
    if (play) play(player);
    // The player reference points into the running controller, so the id is copied out before the
    // shutdown.
    id_ = std::to_string(player.PlayerID());
    ShutdownGame();
    engine::World::Reset();
  }
  // `change` on the folder's store, with the game down.
  void WithStore(const std::function<void()>& change) {
    // A failed ASSERT returns from this helper alone: the change is skipped, the failure is
    // recorded and the calling test carries on.
    ASSERT_TRUE(engine::Preferences::Open(data_.str() + "prefs.sqlite"));
    change();
    engine::Preferences::Close();
  }
  // The stored text of the player's key `suffix`, changed by `edit`.
  void EditStored(const std::string& suffix, const std::function<void(std::string&)>& edit) {
    WithStore([&] {
      std::string text = engine::Preferences::GetString(id_ + suffix).value_or("");
      edit(text);
      // This runs even when an ASSERT inside edit returned early, as that leaves only the
      // callback; the text then goes back as edit left it.
      ASSERT_TRUE(engine::Preferences::SetString(id_ + suffix, text));
    });
  }
  bool BootToGame() {
    log_.clear();
    return Boot() && StepUntil([&] { return InGame(); });
  }
  std::string id_;
};

}  // namespace

TEST_F(HostileSave, ADamagedCardDropsThatCardAloneAndTheRestIsKept) {
  PlayedFolder([](CLocalPlayerData& player) {
    player.AddCardData(RoleCardData(1, 0, 1, 5));
    player.AddCardData(RoleCardData(2, 0, 1, 5));
    player.SaveRoleCardData();
  });
  EditStored("CardData", [](std::string& text) {
    // Card 2's level, out of its type's range.
    const auto card2 = text.find("<nCardId>2</nCardId>");
    ASSERT_NE(card2, std::string::npos) << text;
    // The search starts at card 2's id, so it finds the first level after that id and not card
    // 1's. It relies on the id being written ahead of the level.
    const auto level = text.find("<nCardLv>", card2);
    ASSERT_NE(level, std::string::npos) << text;
    // The replaced span ends just before the closing tag, so a stored <nCardLv>1</nCardLv> becomes
    // <nCardLv>999</nCardLv>. The text stays well formed and only the value is bad.
    text.replace(level, text.find("</nCardLv>", level) - level, "<nCardLv>999");
  });
  ASSERT_TRUE(BootToGame());
  CLocalPlayerData& player = CPlayerController::GetInstance().PlayerData();
  EXPECT_EQ(player.GetCardDic().size(), 1u);
  EXPECT_EQ(player.GetCardDic().count(1), 1u);
  EXPECT_TRUE(Logged("a damaged entry of a saved dictionary is dropped"));

  // The next card save keeps the sound card.
  player.AddCardData(RoleCardData(3, 0, 1, 5));
  player.SaveRoleCardData();
  // Reads the store and not the player in memory: two entries with card 1 among them means the
  // dropped card was not written back and the kept one was not lost.
  const auto stored = StateStorage::LoadData<CLocalPlayerData::CardDictionary>(id_ + "CardData");
  EXPECT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored.count(1), 1u);
}

TEST_F(HostileSave, AFreeCardBoxTakenUnderAClockYearsAheadOpensWithinOneInterval) {
  PlayedFolder();
  // Comes to 315,360,000 seconds.
  constexpr std::int64_t kTenYears = 10ll * 365 * 24 * 3600;
  WithStore([&] { StateStorage::SaveData<std::int64_t>(CardBoxState::FreeTimeKey(std::stoul(id_)), CardBoxNow() + kTenYears); });
  ASSERT_TRUE(BootToGame());
  // Taken after the boot, so a saved time cut back during the start to one interval from then
  // cannot lie beyond it.
  const std::int64_t opens = CardBoxNow() + playertuning::FreeBoxInterval();
  // The moment is passed in as an argument, so the test need not live through the interval.
  EXPECT_TRUE(QueryCardBox(FreeBoxShopId, CardBoxPayment::FreeBox, opens + 1).Allowed());
  EXPECT_LE(StateStorage::LoadData<std::int64_t>(CardBoxState::FreeTimeKey(std::stoul(id_))), opens + 1)
      << "put right in the store";
  EXPECT_TRUE(Logged("the free card box's saved time"));
}

// Values out of their range, each alone on the same played folder: the
// start reaches the game every time with the value put in range.
TEST_F(HostileSave, OutOfRangeValuesArePutInRangeAsTheyAreLoaded) {
  PlayedFolder();
  // Each start makes the controller anew.
  auto progress = [] { return &CPlayerController::GetInstance(); };
  // The formats arrive as run-time strings, hence fmt::runtime. For player 7, "__MapLevel__{0}"
  // gives "__MapLevel__7" and "{0}OfflineTime" gives "7OfflineTime".
  auto key = [&](const std::string& format) { return fmt::format(fmt::runtime(format), id_); };
  std::vector<const CMapData*> maps;
  int topLevel = 0;
  // store runs with the game down and check runs in the start that follows. Both capture the
  // test's locals by reference, so they must not outlive it.
  struct Case {
    const char* what;
    std::function<void()> store;
    std::function<void()> check;
  };
  std::vector<Case> cases = {
      {"a map level past the table",
       [&] { StateStorage::SaveData<std::int32_t>(key("__MapLevel__{0}"), 99); },
       [&] {
         CGameDataMgr::Instance().MapDataMgr.GetAllMapData(maps);
         // The table mixes the rows of several maps, so only those of the player's current map
         // count towards the highest level.
         for (const CMapData* m : maps)
           if (m->ID == CPlayerController::GetInstance().PlayerData().PlayerCurMapID()) topLevel = std::max(topLevel, m->Level);
         EXPECT_EQ(progress()->MapLevel(), topLevel);
         EXPECT_TRUE(Logged("is not in the map table"));
       }},
      {"a map level below the table",
       [&] { StateStorage::SaveData<std::int32_t>(key("__MapLevel__{0}"), -5); },
       [&] { EXPECT_EQ(progress()->MapLevel(), 1); }},
      {"a departure at the lowest time",
       [&] { StateStorage::SaveData<std::int64_t>(key("{0}OfflineTime"), std::numeric_limits<std::int64_t>::min()); },
       [&] { EXPECT_EQ(progress()->PlayerData().OfflineTime(), 0); }},
      {"a departure years ahead",
       [&] { StateStorage::SaveData<std::int64_t>(key("{0}OfflineTime"), CardBoxNow() + 10ll * 365 * 86400); },
       [&] { EXPECT_EQ(progress()->PlayerData().OfflineTime(), 0); }},
      {"a wheel countdown at the largest time",
       [&] {
         StateStorage::SaveData<std::int64_t>(key("_TurntableCountdown{0}_"),
                                              std::numeric_limits<std::int64_t>::max());
       },
       [&] {
         std::int64_t longest = 0;
         // The longest wait found in any Turntable row is the upper bound: waits of 300, 600 and
         // 1200 would give 1200.
         for (const auto& [id, row] : CGameDataMgr::Instance().StarUnlockMgr.StarUnlockDataDictionary)
           if (row.UnlockType == StarUnlockType::Turntable)
             for (std::int32_t wait : row.ParameterList) longest = std::max<std::int64_t>(longest, wait);
         // With no positive wait in the table the bounds below would say nothing about a real
         // countdown.
         ASSERT_GT(longest, 0);
         Step(30 * 2);  // the countdown ticks
         EXPECT_GE(progress()->PlayerTurntableCountdown(), 0);
         EXPECT_LE(progress()->PlayerTurntableCountdown(), longest);
       }},
      {"a login reward claimed on a day years ahead",
       [&] {
         // The saved day lies after today, so a start that only asked whether today is later would
         // hold the reward back for ten years.
         StateStorage::SaveData<std::string>(
             key("__LogineReward__{0}"),
             datetext::MidnightText(DateTime::Now().AddSeconds(10.0 * 365 * 86400)) + "|3");
       },
       [&] { EXPECT_TRUE(progress()->IsLoginRewardUIActive()) << "counts as a new day"; }},
      {"a double event that ends decades ahead",
       [&] {
         StateStorage::SaveData<std::string>(
             key("_DoubleEventTime_={0}"), datetext::MomentText(DateTime::Now().AddSeconds(30.0 * 365 * 86400)));
       },
       [&] {
         CDoubleEvent& buff = CGameMapManager::GetInstance().Economy().DoubleEvent();
         // A longest grant of zero would make the two upper bounds below meaningless.
         EXPECT_GT(LongestDoubleEventGrant(), 0);
         EXPECT_LE(buff.SavedSecondsLeft(), LongestDoubleEventGrant());
         EXPECT_LE(buff.Seconds(), LongestDoubleEventGrant());
       }},
  };
  // Each value gets a case of its own. The lambda copies energy, because the loop variable is gone
  // by the time the cases run.
  for (float energy : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity()})
    cases.push_back({"a saved energy that is no number",
                     [&, energy] { StateStorage::SaveData<float>(key("=={0}Energy==="), energy); },
                     [&] {
                       const float value = CGameMapManager::GetInstance().Economy().SpeedUpEnergy().CurEnergyValue();
                       EXPECT_TRUE(std::isfinite(value)) << value;
                       // Negative infinity also ends at full energy, not at the bottom of the
                       // range.
                       EXPECT_EQ(value, CSpeedUpEnergy::MaxEnergy());
                     }});
  // Every round writes, boots, checks and shuts down on the same folder. The closing shutdown and
  // reset let the next round open the store with no game running.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WithStore(c.store);
    ASSERT_TRUE(BootToGame());
    c.check();
    ShutdownGame();
    engine::World::Reset();
  }
}

// A saved inbox of 100,000 letters (edited, or written by a fault): the
// start keeps what the letters' rules allow, each conditional letter once
// and the newest periodic letters, and arms only those.
TEST_F(HostileSave, AHugeSavedInboxIsBoundedByTheLettersOwnRules) {
  std::vector<std::int32_t> periodicRows, conditionalRows;
  PlayedFolder([&](CLocalPlayerData&) {
    for (int type : {1, 2}) {
      std::vector<const CEmailData*> rows;
      CGameDataMgr::Instance().EmailDataMgr.GetEmailData(type, rows);
      // Type 1 rows are the periodic letters and type 2 the conditional ones. Ids are kept instead
      // of row pointers, since they are used after the game is down.
      for (const CEmailData* r : rows) (type == 1 ? periodicRows : conditionalRows).push_back(r->ID);
    }
  });
  ASSERT_FALSE(periodicRows.empty());
  ASSERT_FALSE(conditionalRows.empty());
  WithStore([&] {
    StateStorage::SaveData<bool>("StarLockState===" + id_, true);
    std::vector<std::shared_ptr<CPlayerEmailData>> inbox;
    const std::int64_t now = GameCommon::ConvertDataTimeToLong(DateTime::Now());
    for (int i = 0; i < 100000; ++i) {
      auto t = std::make_shared<CPlayerEmailData>();
      // One letter in a thousand is conditional, which makes 100 of them beside 99,900 periodic
      // ones.
      const bool conditional = i % 1000 == 0;
      const auto& ids = conditional ? conditionalRows : periodicRows;
      // The id changes once per thousand letters: with 5 rows, letter 7000 takes row 7 % 5 = 2.
      // The 100 blocks reach every conditional row as long as there are no more than 100, which
      // the check on conditionalRows below depends on.
      t->SetID(ids[static_cast<std::size_t>(i / 1000) % ids.size()]);
      t->SetEmailState(-1);
      t->SetWaitingForReplyTime(now);
      inbox.push_back(t);
    }
    StateStorage::SaveData("= MailKey == " + id_, inbox);
  });
  ASSERT_TRUE(BootToGame());
  const auto& inbox = CPlayerController::GetInstance().PlayerEmailDataList();
  std::set<std::int32_t> conditionalFirsts;
  std::size_t conditional = 0;
  for (const auto& t : inbox)
    if (CPlayerController::IsConditionalThread(*t)) {
      ++conditional;
      conditionalFirsts.insert(CPlayerController::FirstLetterID(*t));
    }
  // The counter takes every conditional letter and the set only distinct first letters, so they
  // agree only when none is repeated.
  EXPECT_EQ(conditional, conditionalFirsts.size()) << "each conditional letter once";
  EXPECT_EQ(conditionalFirsts.size(), conditionalRows.size());
  EXPECT_LT(inbox.size(), 200u);
  // conditional counts a part of the inbox, so the unsigned subtraction cannot wrap.
  EXPECT_GT(inbox.size() - conditional, 0u) << "the newest periodic letters stay";
  EXPECT_TRUE(Logged("saved letters are more than the letters' rules keep"));
}
