// The visitor house end to end on the real game: cars drive in and out and
// fill the purse, the HUD bubble's tap collects it, visits are counted for
// the offline time, and the house's panel sells its levels for wood.
#include <gtest/gtest.h>

#include <cmath>

#include "core/state_storage.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/text.h"
#include "screens/x_house_ui.h"
#include "support/booted_station_fixture.h"
#include "support/store_fault.h"
#include "simulation/x_house.h"
#include "simulation/x_house_upgrade.h"
#include "ui/custom_dialog.h"
#include "ui/widget_access.h"

namespace {

constexpr int kHouse = 108;  // wood: 2 a visit, 0.1 visitors a second, limit 200

class VisitorHouse : public StationFixture {
 protected:
  CXHouse* BuildHouse() {
    BootIntoGame();
    FinishTutorial();
    TakeCharactersOff();
    Map().LoadGameBuilding(kHouse, true);
    Step();
    return House();
  }
  static CXHouse* House() { return dynamic_cast<CXHouse*>(Building(kHouse)); }
  static std::int64_t SavedPurse() { return StateStorage::LoadData<std::int64_t>(CXHouse::PurseKey(kHouse)); }
  static void SetWood(std::int64_t wood) { Player().ChangePlayerXMoney(wood - Player().PlayerXMoney()); }
  static engine::Object* Car(CXHouse* house) {
    for (engine::ObjectHandle o : house->GetBuindingObject().Get()->children())
      if (o.Get()->name().rfind("VisitorCar_", 0) == 0) return o.Get();
    return nullptr;
  }
  static std::string TextAt(engine::ObjectHandle root, const std::string& path) {
    auto h = root.Find(path);
    auto* t = h ? h.GetComponent<engine::ui::Text>() : nullptr;
    return t ? t->text.get() : "<none>";
  }
  // Makes the house pay in one currency only (the table's house pays wood).
  static void PayIn(CXHouse* house, ArticlePropertyType_Enum kind) {
    auto& p = house->CurPropertyDictionary;
    for (auto k : {ArticlePropertyType_Enum::PerCapitaConsumptionM, ArticlePropertyType_Enum::PerCapitaConsumptionD,
                   ArticlePropertyType_Enum::PerCapitaConsumptionX})
      p.erase(k);
    p[kind] = 0;
  }
};

TEST_F(VisitorHouse, CarsComeAndGoAndFillThePurseWhichTheBubbleCollects) {
  CXHouse* house = BuildHouse();
  ASSERT_NE(house, nullptr);
  EXPECT_EQ(house->GetPassengerFlowTime(), 10);
  EXPECT_EQ(house->CurXhouseMoney, 0);
  // The first car comes after the flow time and drives along the arrival road.
  StepSeconds(10.5f);
  engine::Object* car = Car(house);
  ASSERT_NE(car, nullptr);
  const glm::vec3 start = car->position();
  StepSeconds(1);
  EXPECT_NE(car->position(), start);
  ASSERT_TRUE(StepUntil([&] { return house->CurXhouseMoney > 0; }, 30 * 30));
  EXPECT_EQ(house->CurXhouseMoney, 2);
  EXPECT_EQ(SavedPurse(), 2);
  // It drives out and is parked out of sight; later visits take the parked
  // cars again: never more cars than kinds (the table names two).
  ASSERT_TRUE(StepUntil([&] { return !car->activeSelf(); }, 30 * 30));
  EXPECT_EQ(Car(house), car);
  auto cars = [&] {
    int n = 0;
    for (engine::ObjectHandle o : house->GetBuindingObject().Get()->children())
      n += o.Get()->name().rfind("VisitorCar_", 0) == 0;
    return n;
  };
  auto driving = [&] {
    for (engine::ObjectHandle o : house->GetBuindingObject().Get()->children())
      if (o.Get()->name().rfind("VisitorCar_", 0) == 0 && o.Get()->activeSelf()) return true;
    return false;
  };
  for (int visit = 0; visit < 4; ++visit) {
    ASSERT_TRUE(StepUntil(driving, 30 * 30)) << visit;
    ASSERT_TRUE(StepUntil([&] { return !driving(); }, 30 * 30)) << visit;
  }
  EXPECT_LE(cars(), 2);

  // The bubble's tap credits the wood at once and empties the purse.
  const std::int64_t wood = Player().PlayerXMoney();
  const std::int64_t purse = house->CurXhouseMoney;
  engine::Object* hud = PanelOf<CBaseUI>(GameUIEnum::MainUI)->GetRootMainUI().Get();
  engine::ObjectHandle bubble;
  for (engine::ObjectHandle c : hud->children())
    if (c.Get()->name() == "HouseMoney") bubble = c;
  ASSERT_TRUE(bubble);
  Click(bubble, "BG/Happy");
  EXPECT_EQ(Player().PlayerXMoney(), wood + purse);
  EXPECT_EQ(house->CurXhouseMoney, 0);
  EXPECT_EQ(SavedPurse(), 0);
  house->OnClickBuildingEvent();  // an empty purse: nothing more
  EXPECT_EQ(Player().PlayerXMoney(), wood + purse);

  ASSERT_TRUE(Restart());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  EXPECT_EQ(Player().PlayerXMoney(), wood + purse);
  ASSERT_NE(House(), nullptr);
  EXPECT_EQ(House()->CurXhouseMoney, 0);
}

TEST_F(VisitorHouse, ACollectionIsCreditedAndSavedAtTheTapInItsCurrency) {
  CXHouse* house = BuildHouse();
  ASSERT_NE(house, nullptr);
  const std::int64_t coins = Player().PlayerCoin(), wood = Player().PlayerXMoney();
  const std::int64_t diamonds = Player().PlayerDiamond();
  const struct {
    ArticlePropertyType_Enum kind;
    std::int64_t purse, coins, diamonds, wood;
  } rows[] = {{ArticlePropertyType_Enum::PerCapitaConsumptionM, 250, 250, 0, 0},
              {ArticlePropertyType_Enum::PerCapitaConsumptionD, 30, 250, 30, 0},
              {ArticlePropertyType_Enum::PerCapitaConsumptionX, 7, 250, 30, 7}};
  for (const auto& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.kind));
    PayIn(house, r.kind);
    house->CurXhouseMoney = r.purse;
    house->OnClickBuildingEvent();
    // Credited at the tap, before any fly-in arrives.
    EXPECT_EQ(Player().PlayerCoin(), coins + r.coins);
    EXPECT_EQ(static_cast<std::int64_t>(Player().PlayerDiamond()), diamonds + r.diamonds);
    EXPECT_EQ(Player().PlayerXMoney(), wood + r.wood);
    EXPECT_EQ(house->CurXhouseMoney, 0);
    EXPECT_EQ(SavedPurse(), 0);
  }
  // A teardown right after the taps loses nothing.
  ASSERT_TRUE(Restart());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  EXPECT_EQ(Player().PlayerCoin(), coins + 250);
  EXPECT_EQ(static_cast<std::int64_t>(Player().PlayerDiamond()), diamonds + 30);
  EXPECT_EQ(Player().PlayerXMoney(), wood + 7);
}

TEST_F(VisitorHouse, VisitsAreCountedForTheOfflineTime) {
  const struct {
    std::int64_t offline, purse, after;
  } rows[] = {{0, 40, 40}, {5, 40, 40} /* away less than one visit: still saved */, {30, 40, 46}, {3600, 100, 200}};
  CXHouse* house = BuildHouse();
  ASSERT_NE(house, nullptr);
  for (const auto& r : rows) {
    SCOPED_TRACE(r.offline);
    house->CurXhouseMoney = r.purse;
    Player().SetOfflineTime(r.offline);
    house->ComputeOfflineIncome();
    EXPECT_EQ(house->CurXhouseMoney, r.after);
    if (r.offline > 0) {
      EXPECT_EQ(SavedPurse(), r.after);
    }
  }
}

TEST_F(VisitorHouse, ThePanelShowsTheHouseAndSellsALevelForItsWood) {
  CXHouse* house = BuildHouse();
  ASSERT_NE(house, nullptr);
  SetWood(10);  // exactly the parking lot's first level
  auto* panel = PanelOf<CXHouseUI>(GameUIEnum::XHouseUI);
  ASSERT_NE(panel, nullptr);
  panel->InitData(kHouse);
  panel->ShowUI(true);
  StepSeconds(0.5f);
  ASSERT_TRUE(panel->GameUIAnimationState());
  engine::ObjectHandle root = panel->GetRootMainUI();
  EXPECT_EQ(TextAt(root, CXHouseUI::HeaderCustomer), "每分钟客流：6");
  EXPECT_EQ(TextAt(root, CXHouseUI::HeaderIncome), "每分钟收入：12");
  EXPECT_EQ(TextAt(root, CXHouseUI::HeaderLimit), "收益上限：200");
  ASSERT_EQ(panel->GetRowOrder(), (std::vector<int>{8100, 8200, 8300}));
  const struct {
    int item;
    const char* name;
    const char* param;
    const char* cost;
    const char* level;
    bool enabled;
  } rows[] = {{8100, "停车场", "每分钟客流：6 +0.6", "10", "0/15", true},
              {8200, "展览厅", "人均消费：2 +1", "15", "0/15", false},
              {8300, "储藏室", "收益上限：200 +100", "12", "0/15", false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.item);
    engine::ObjectHandle row = panel->AttributeRow(r.item);
    EXPECT_EQ(TextAt(row, CXHouseUI::RowName), r.name);
    EXPECT_EQ(TextAt(row, CXHouseUI::RowParamText), r.param);
    EXPECT_EQ(TextAt(row, CXHouseUI::RowCostText), r.cost);
    EXPECT_EQ(TextAt(row, CXHouseUI::RowLevel), r.level);
    EXPECT_EQ(WidgetInteractable(row.Find(CXHouseUI::RowButton)), r.enabled);
  }
  const float level = house->CurBuildingLevel();
  Click(panel->AttributeRow(8200), CXHouseUI::RowButton);  // too little wood: nothing
  EXPECT_EQ(Player().PlayerXMoney(), 10);
  Click(panel->AttributeRow(8100), CXHouseUI::RowButton);
  EXPECT_EQ(Player().PlayerXMoney(), 0);
  EXPECT_EQ(Item(kHouse, 8100)->CurLevel, 1);
  EXPECT_FLOAT_EQ(house->CurBuildingLevel(), level + 1);
  EXPECT_EQ(TextAt(root, CXHouseUI::HeaderCustomer), "每分钟客流：6.6");
  EXPECT_EQ(TextAt(panel->AttributeRow(8100), CXHouseUI::RowLevel), "1/15");
  EXPECT_FALSE(WidgetInteractable(panel->AttributeRow(8100).Find(CXHouseUI::RowButton)));
  // The next visitor comes sooner.
  EXPECT_EQ(house->GetPassengerFlowTime(), 9);

  // The wood and the level were saved together.
  ASSERT_TRUE(Restart());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  EXPECT_EQ(Player().PlayerXMoney(), 0);
  ASSERT_NE(Item(kHouse, 8100), nullptr);
  EXPECT_EQ(Item(kHouse, 8100)->CurLevel, 1);
}

// The panel finds its house by id at each use: while the house is gone it
// shows and sells nothing, and a house built again under the id is the one
// it sells for.
TEST_F(VisitorHouse, APanelWhoseHouseGoesWhileOpenUsesOnlyTheHouseThatIsThere) {
  ASSERT_NE(BuildHouse(), nullptr);
  SetWood(100);
  auto* panel = PanelOf<CXHouseUI>(GameUIEnum::XHouseUI);
  ASSERT_NE(panel, nullptr);
  panel->InitData(kHouse);
  panel->ShowUI(true);
  StepSeconds(0.5f);
  engine::ObjectHandle row = panel->AttributeRow(8100);
  ASSERT_TRUE(row);

  std::erase_if(Map().BuildingDictionary, [](const auto& b) { return b.first == kHouse; });
  ASSERT_EQ(House(), nullptr);
  EXPECT_EQ(panel->HeaderValues().Customers, 0);
  EXPECT_EQ(panel->HeaderValues().Limit, 0);
  Click(row, CXHouseUI::RowButton);
  EXPECT_EQ(Player().PlayerXMoney(), 100);
  EXPECT_EQ(TextAt(row, CXHouseUI::RowLevel), "0/15");

  Map().LoadGameBuilding(kHouse, false);
  Step();
  CXHouse* again = House();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(panel->HeaderValues().Limit, 200);
  Click(row, CXHouseUI::RowButton);
  EXPECT_EQ(Player().PlayerXMoney(), 90);
  EXPECT_EQ(Item(kHouse, 8100)->CurLevel, 1);
  EXPECT_EQ(TextAt(row, CXHouseUI::RowLevel), "1/15");
}

TEST_F(VisitorHouse, APanelForAnUnknownHouseIsAnEmptySheetThatCloses) {
  BootIntoGame();
  auto* panel = PanelOf<CXHouseUI>(GameUIEnum::XHouseUI);
  ASSERT_NE(panel, nullptr);
  panel->InitData(999);
  panel->ShowUI(true);
  StepSeconds(0.5f);
  engine::ObjectHandle root = panel->GetRootMainUI();
  ASSERT_TRUE(root);
  EXPECT_FALSE(panel->AttributeRow(8100));
  EXPECT_EQ(root.Find(CXHouseUI::RowParent).Get()->childCount(), 0u);
  Click(root, CXHouseUI::CloseCatcher);
  StepSeconds(0.5f);
  EXPECT_FALSE(CGameUIManager::GetInstance().IsGameUIObject(GameUIEnum::XHouseUI));
}

// Collecting the purse: the query names what it pays, the execute credits
// it; a refused save keeps the purse and the wood, and an empty purse pays
// nothing.
TEST_F(VisitorHouse, CollectingThePurseAndARefusedCollection) {
  CXHouse* house = BuildHouse();
  ASSERT_NE(house, nullptr);
  SetWood(5);
  house->CurXhouseMoney = 30;
  const std::int64_t storedPurse = SavedPurse();
  const CActionResult asked = house->QueryCollection();
  ASSERT_TRUE(asked.Allowed());
  EXPECT_EQ(asked.Granted.Wood, 30);

  EXPECT_EQ(WithWriteFailingAfter(0, [&] { return house->ExecuteCollection(); }).Status, ActionStatus::SaveFailed);
  EXPECT_EQ(house->CurXhouseMoney, 30);
  EXPECT_EQ(Player().PlayerXMoney(), 5);
  EXPECT_EQ(SavedPurse(), storedPurse);

  const CActionResult done = house->ExecuteCollection();
  ASSERT_TRUE(done.Allowed());
  EXPECT_EQ(done.Granted.Wood, 30);
  EXPECT_EQ(Player().PlayerXMoney(), 35);
  EXPECT_EQ(house->CurXhouseMoney, 0);
  EXPECT_EQ(SavedPurse(), 0);
  EXPECT_EQ(house->ExecuteCollection().Status, ActionStatus::NotNow);
  EXPECT_EQ(Player().PlayerXMoney(), 35);
}

// The bubble's tap whose save the store refuses: the player sees the
// refusal dialog, the purse and the currencies stay, and the next tap
// collects once.
TEST_F(VisitorHouse, ARefusedTapOnTheBubbleShowsTheRefusalDialog) {
  CXHouse* house = BuildHouse();
  ASSERT_NE(house, nullptr);
  engine::Object* hud = PanelOf<CBaseUI>(GameUIEnum::MainUI)->GetRootMainUI().Get();
  engine::ObjectHandle bubble;
  for (engine::ObjectHandle c : hud->children())
    if (c.Get()->name() == "HouseMoney") bubble = c;
  ASSERT_TRUE(bubble);
  for (auto kind : {ArticlePropertyType_Enum::PerCapitaConsumptionM, ArticlePropertyType_Enum::PerCapitaConsumptionD,
                    ArticlePropertyType_Enum::PerCapitaConsumptionX}) {
    SCOPED_TRACE(static_cast<int>(kind));
    PayIn(house, kind);
    house->CurXhouseMoney = 40;
    const std::int64_t coins = Player().PlayerCoin(), wood = Player().PlayerXMoney();
    const std::uint32_t diamonds = Player().PlayerDiamond();
    const std::int64_t storedPurse = SavedPurse();
    engine::Preferences::FailWriteAfter(0);
    Click(bubble, "BG/Happy");
    engine::Preferences::FailWriteAfter(-1);
    engine::ObjectHandle dialog = CCustomDialog::CustomConfirmObj();
    ASSERT_TRUE(dialog && dialog.Get()->activeInHierarchy());
    EXPECT_EQ(dialog.Find("ImageBG/ImageBG_01/TextContent").GetComponent<engine::ui::Text>()->text.get(),
              "这一步没能保存，请检查存储空间后再试");
    EXPECT_EQ(house->CurXhouseMoney, 40);
    EXPECT_EQ(SavedPurse(), storedPurse);
    EXPECT_EQ(Player().PlayerCoin(), coins);
    EXPECT_EQ(Player().PlayerDiamond(), diamonds);
    EXPECT_EQ(Player().PlayerXMoney(), wood);
    Click(dialog, "ImageBG/ButtonOk");
    EXPECT_FALSE(dialog.Get() && dialog.Get()->activeInHierarchy());

    Click(bubble, "BG/Happy");
    EXPECT_EQ(house->CurXhouseMoney, 0);
    EXPECT_EQ(Player().PlayerCoin() + Player().PlayerDiamond() + Player().PlayerXMoney(),
              coins + diamonds + wood + 40);
    EXPECT_FALSE(CCustomDialog::CustomConfirmObj().Get() &&
                 CCustomDialog::CustomConfirmObj().Get()->activeInHierarchy());
  }
}

// A store that refuses the wood's or the items' write: neither change stays.
TEST_F(VisitorHouse, AnUpgradeTheStoreRefusesLeavesWoodAndLevelAsTheyWere) {
  CXHouse* house = BuildHouse();
  ASSERT_NE(house, nullptr);
  for (int failAfter : {0, 1}) {
    SCOPED_TRACE(failAfter);
    SetWood(50);
    const auto sums = house->PropertyDictionary();
    const CActionResult done = WithWriteFailingAfter(failAfter, [&] { return CXHouseUpgrade::Execute(kHouse, 8300); });
    EXPECT_EQ(done.Status, ActionStatus::SaveFailed);
    EXPECT_EQ(Player().PlayerXMoney(), 50);
    EXPECT_EQ(Item(kHouse, 8300)->CurLevel, 0);
    EXPECT_EQ(house->PropertyDictionary(), sums);
  }
  EXPECT_EQ(CXHouseUpgrade::Execute(kHouse, 8300).Status, ActionStatus::Done);
  EXPECT_EQ(Player().PlayerXMoney(), 38);
  EXPECT_EQ(CXHouseUpgrade::Execute(kHouse, 9900).Status, ActionStatus::NotFound);
  EXPECT_TRUE(Logged("which the map does not have"));
}

}  // namespace
