/*
 * Drives the building panel through real taps in an assembled station and checks the screen, the
 * wallet, the furniture model and the saved data against each other. Expected values are mostly
 * read from the live data tables or from the purchase code's own price function, so the tests
 * follow table changes except where a literal is written out. The usual path is open a room, pick
 * a tile, tap buy, then compare the item's level and sub-level, the player's coins and the card's
 * texts. Closing takes time, so tests that open another room first step the world until the
 * slide-out has ended. Some tests edit table rows or item levels in place, and do so before the
 * panel reads them.
 */
#include <gtest/gtest.h>

#include "activities/event_ui.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/game_common.h"
#include "engine/graphics/shape_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "simulation/furniture_purchase.h"
#include "assembled_station_fixture.h"

namespace {

class BuildingPanel : public stationtest::Station {
 protected:
  // A missing object or component gives a marker text instead of a crash, so a wrong node path
  // shows up as a failed comparison.
  std::string TextOf(engine::ObjectHandle h) const {
    auto* t = h ? h.GetComponent<engine::ui::Text>() : nullptr;
    return t ? t->text.get() : std::string("<none>");
  }
  // Minus one in each channel stands for a missing node or graphic; a normal colour has no
  // negative channel, so it cannot match by accident.
  glm::vec4 ColourOf(engine::ObjectHandle h) const {
    auto* g = h ? h.GetComponent<engine::ui::Graphic>() : nullptr;
    return g ? g->color : glm::vec4(-1.0f);
  }
  // Reads the node's own switch, not its parents', so a node under a hidden parent can still count
  // as shown. A missing node counts as not shown, so a false result alone does not prove that the
  // node exists.
  static bool Shown(engine::ObjectHandle h) { return h && h.Get()->activeSelf(); }
  // The price the panel must show and charge for the item's next step.
  static CFurnitureStepPrice PriceOf(int building, int item) {
    // The price follows the item's present level and sub-level, so it must be taken before a
    // purchase whose cost is being checked.
    const CObjectData* row = nullptr;
    EXPECT_TRUE(CFurniturePurchase::GetStepRow(*Item(building, item), row));
    return CFurniturePurchase::StepPrice(*Building(building), *Item(building, item), *row);
  }
  // The store key joins the player id and the building id with an equals sign, so room 104 is read
  // from a key ending in "=104". The text is only compared for change, not parsed.
  std::string Saved(int building) const {
    return engine::Preferences::GetString(fmt::format("{0}={1}", Player().PlayerID(), building)).value_or("");
  }
  // Returns a reference into the loaded table, so writing to it changes what the panel and the
  // purchase read afterwards. The default list is searched before the other one, the building must
  // be in the table, and an unknown item throws.
  static CBuildingObjectData& TableEntry(int building, int item) {
    CBuildingData* row = CGameDataMgr::Instance().BuildingDataMgr.GameBuildingDataDictionary.Find(building);
    for (auto* list : {&row->DefaultObjectIDList, &row->ObjectIDList})
      for (auto& e : *list)
        if (e.ID == item) return e;
    throw std::runtime_error("no such entry");
  }
  // Rows are found by kind first and level second, and both must exist. The reference is to the
  // live row, which lets a test give a step a diamond price.
  static CObjectData& ObjectRow(int kind, int level) {
    return *CGameDataMgr::Instance().ObjectDataMgr.ObjectDataDictionary.Find(kind)->Find(level);
  }
};

TEST_F(BuildingPanel, TilesOfARoom) {
  struct Row {
    int building;
    std::vector<int> tiles;  // in table order; later-map items are left out
  };
  // The first id in each list is also the one expected to be selected when the room opens.
  const Row rows[] = {
      {106, {6100, 6101, 6300}}, {104, {4100, 4200}}, {105, {5100, 5200, 5300}}, {101, {1100, 1200}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.building);
    CBuildingUI* panel = Open(r.building);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->TileFurnitureIDs(), r.tiles);
    engine::Object* parent = panel->GetRootMainUI().Find("Bg/BuildingContent/BuildLayout/Viewport/Content").Get();
    ASSERT_NE(parent, nullptr);
    // Tiles are reused by index; the ones beyond this room are hidden.
    for (std::size_t k = 0; k < parent->childCount(); ++k)
      EXPECT_EQ(parent->child(k)->activeSelf(), k < r.tiles.size()) << k;
    for (std::size_t k = 0; k < r.tiles.size(); ++k) {
      const int id = r.tiles[k];
      SCOPED_TRACE(id);
      CFurniture* item = Item(r.building, id);
      ASSERT_NE(item, nullptr);
      auto tile = panel->TileOf(id);
      EXPECT_EQ(tile.Get()->GetSiblingIndex(), static_cast<int>(k));
      // Level 0 means not built: such a tile has an empty level text, hides Image_up and shows
      // Image_Add instead.
      const bool built = item->CurLevel > 0;
      EXPECT_EQ(TextOf(tile.Find("Image_up/Text_Lev")), built ? std::to_string(item->CurLevel) : "");
      EXPECT_EQ(Shown(tile.Find("Image_up")), built);
      EXPECT_EQ(Shown(tile.Find("Image_Add")), !built);
      // The arrow's own switch is on even for an unbuilt item, whose parent Image_up is hidden;
      // the check works because Shown looks at the node itself.
      EXPECT_TRUE(Shown(tile.Find("Image_up/Image_arrow")));
      EXPECT_FALSE(Shown(tile.Find("Image_Lock")));
      EXPECT_EQ(ColourOf(tile), ColourEntry(built ? 5 : 4));
      EXPECT_EQ(tile.GetComponent<engine::ui::Toggle>()->isOn(), k == 0);
      // Selection outranks the built state: the first tile's icon takes entry 0 either way, and
      // the others take 1 when built or 6 when not.
      EXPECT_EQ(ColourOf(tile.Find("ObjIcon")), ColourEntry(k == 0 ? 0 : (built ? 1 : 6)));
      // The icon belongs to the row of the next step, so it is looked up through GetStepRow and
      // not by the current level.
      const CObjectData* row = nullptr;
      ASSERT_TRUE(CFurniturePurchase::GetStepRow(*item, row));
      EXPECT_EQ(tile.Find("ObjIcon").GetComponent<engine::ui::Image>()->sprite, row->Icon);
    }
    // The first tile is selected: the card shows its next step.
    const int first = r.tiles.front();
    EXPECT_EQ(panel->SelectedFurnitureID(), first);
    EXPECT_EQ(panel->GetCurBuildMoney(), PriceOf(r.building, first).Amount);
    EXPECT_EQ(TextOf(Card(panel, "btn_build/Button_build/Image/NeedMoney")),
              GameCommon::MoneyConvertUnitToText(panel->GetCurBuildMoney()));
    EXPECT_EQ(TextOf(Card(panel, "btn_build/Button_build/Text")), "升级");
    EXPECT_TRUE(Shown(Card(panel, "btn_build/Button_build")));
    EXPECT_FALSE(Shown(Card(panel, "btn_build/GameObject")));
    EXPECT_EQ(TextOf(panel->GetRootMainUI().Find("Bg/BuildingContent/BuildInfo/Text_Name")),
              CGameDataMgr::Instance().BuildingDataMgr.GameBuildingDataDictionary.Find(r.building)->Name);
    panel->CloseUI();
    // Half a second in five frames lets the slide-out end, so the next room in the table is opened
    // from a closed panel.
    Step(0.1f, 5);
    EXPECT_FALSE(panel->IsActiveState());
  }
}

TEST_F(BuildingPanel, TheCardOfABuiltItemAndOfAnUnbuiltOne) {
  CBuildingUI* panel = Open(104);
  // The sofa (level 1, level 2 takes three steps).
  EXPECT_EQ(TextOf(Card(panel, "ObjName")), ObjectRow(41, 1).Name);
  // The bar reads steps done over steps needed for the next level, here none of three.
  EXPECT_EQ(TextOf(Card(panel, "Image/sub_Lv/ImageBg/Text")), "0/3");
  EXPECT_TRUE(Shown(Card(panel, "Image")));
  EXPECT_FALSE(Shown(Card(panel, "btn_build/GetStar")));
  // Property rows: the sofa's income with the next step's gain (tips 2003).
  auto rows = Card(panel, "ObjAttribute");
  ASSERT_GE(rows.Get()->childCount(), 1u);
  EXPECT_EQ(TextOf(rows.Get()->child(0)->Find("TextBg/Text")), "8（+11）");
  EXPECT_EQ(rows.Get()->child(0)->Find("Image").GetComponent<engine::ui::Image>()->sprite, "Money_2");
  // The pool table is not built yet: one step builds it, and earns a star.
  ClickTile(panel, 4200);
  EXPECT_EQ(panel->SelectedFurnitureID(), 4200);
  EXPECT_EQ(TextOf(Card(panel, "btn_build/Button_build/Text")), "建造");
  EXPECT_TRUE(Shown(Card(panel, "btn_build/GetStar")));
  // With this item's own price factor left as loaded, the charge equals the row's money.
  EXPECT_EQ(panel->GetCurBuildMoney(), ObjectRow(42, 1).Money);
  EXPECT_EQ(ColourOf(panel->TileOf(4200).Find("ObjIcon")), ColourEntry(0));
  EXPECT_EQ(ColourOf(panel->TileOf(4100).Find("ObjIcon")), ColourEntry(1));
  // An item at the map's top level cannot rise: its card says so.
  Item(104, 4100)->CurLevel = 5;
  // Changing the level behind the panel's back redraws nothing by itself; tapping the tile makes
  // the card and the tile read the item again.
  ClickTile(panel, 4100);
  EXPECT_FALSE(Shown(Card(panel, "btn_build/Button_build")));
  EXPECT_TRUE(Shown(Card(panel, "btn_build/GameObject")));
  EXPECT_FALSE(Shown(panel->TileOf(4100).Find("Image_up/Image_arrow")));
}

// Exactly the price is affordable, one coin less is not, on the tile, on
// the button and at the payment; the item's price factor rounds as charged.
TEST_F(BuildingPanel, TheTileMarksWhatThePurchaseAccepts) {
  // Set before the panel opens, so the tile, the card and the payment all start from the changed
  // factor.
  TableEntry(104, 4200).UpCostPower = 1.45f;
  CBuildingUI* panel = Open(104);
  ClickTile(panel, 4200);
  const CFurnitureStepPrice price = PriceOf(104, 4200);
  // Rounded up: a base of 101 gives 146.45 and is charged as 147. The product uses 1.45 as a
  // double, because the stored float is slightly larger; widened as it is, it would turn a base of
  // 100 into 146 instead of 145.
  EXPECT_EQ(price.Amount, static_cast<std::int64_t>(std::ceil(1.45 * static_cast<double>(ObjectRow(42, 1).Money))));
  EXPECT_EQ(panel->GetCurBuildMoney(), price.Amount);
  // The short amount comes first: its refusal leaves the item unbuilt, so the same price still
  // holds for the second pass. In the other order the purchase would come first and the next step
  // would have a different price.
  for (std::int64_t coins : {price.Amount - 1, price.Amount}) {
    SCOPED_TRACE(coins);
    SetCoins(coins);
    // What the coin listener runs (its count-up needs the root component).
    panel->RefreshAllFurnitureUI(coins);
    const bool affordable = coins >= price.Amount;
    EXPECT_EQ(ColourOf(panel->TileOf(4200).Find("Image_Add")), ColourEntry(affordable ? 3 : 2));
    EXPECT_EQ(ColourOf(Card(panel, "btn_build/Button_build")), ColourEntry(affordable ? 3 : 2));
    ClickBuy(panel);
    // The coin event offered for the refusal is out of the way of the next tap.
    CGameUIManager::GetInstance().DestoryGameUIOjbect(GameUIEnum::EventUI);
    EXPECT_EQ(Item(104, 4200)->CurLevel, affordable ? 1 : 0);
    EXPECT_EQ(Player().PlayerCoin(), affordable ? 0 : coins);
  }
}

TEST_F(BuildingPanel, Refusals) {
  FinishTutorial();
  // One purchase attempt: the wallet and table values set up before the tap, and whether it goes
  // through or which event is offered.
  struct Row {
    const char* what;
    int building, item;
    std::int64_t coinsOverPrice;  // coins = price + this
    std::int32_t diamondStep;      // a diamond price for the step, 0 for coins
    std::int32_t diamonds;
    int starsNeeded;
    bool bought;
    EventType_Enum offered;  // the event offered in place of the refused payment
  };
  const Row rows[] = {
      {"exact coins", 104, 4100, 0, 0, 0, 0, true, EventType_Enum::EventType_None},
      {"one coin short", 104, 4100, -1, 0, 0, 0, false, EventType_Enum::EventType_Coin},
      {"exact diamonds", 105, 5100, -1000000, 5, 5, 0, true, EventType_Enum::EventType_None},
      {"a diamond step one diamond short", 105, 5100, 100000, 5, 4, 0, false, EventType_Enum::EventType_Diamond},
      {"waiting for stars", 104, 4200, 100000, 0, 0, 3, false, EventType_Enum::EventType_None},
  };
  // Each row runs on a fixture of its own, since purchases, coins and table edits would otherwise
  // carry over into the next one.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    FinishTutorial();
    // Writes the room once before the attempt, so the later comparison is between two real saves
    // and a difference comes from the purchase.
    Building(r.building)->SaveBuildingData();
    const CObjectData* stepRow = nullptr;
    ASSERT_TRUE(CFurniturePurchase::GetStepRow(*Item(r.building, r.item), stepRow));
    if (r.diamondStep) ObjectRow(stepRow->ID, stepRow->Level).Diamond = r.diamondStep;
    // Despite its name, this field holds the number of stars the item waits for; 0 lifts the
    // condition, so rows about money are not stopped by stars.
    TableEntry(r.building, r.item).ObstacleID = r.starsNeeded;
    CBuildingUI* panel = Open(r.building);
    ClickTile(panel, r.item);
    // Clamped at zero, so a diamond price of 5 with an offset of -1000000 leaves no coins at all.
    // That row then proves a diamond step needs no coins, while the row with 100000 spare coins
    // proves that they cannot replace a missing diamond.
    const std::int64_t coins = std::max<std::int64_t>(0, PriceOf(r.building, r.item).Amount + r.coinsOverPrice);
    SetCoins(coins);
    Player().ChangePlayerDiamond(r.diamonds);
    // A copy, because the purchase changes the item in place; a reference would show the new
    // levels on both sides of the comparison.
    const CFurniture before = *Item(r.building, r.item);
    const std::string saved = Saved(r.building);
    Quiet();
    log.clear();
    ClickBuy(panel);
    const CFurniture& after = *Item(r.building, r.item);
    if (r.bought) {
      // The sum grows by one for a partial step, such as level 1 with sub-level 0 becoming 1 and
      // 1. It would not hold for a step that ends a level of several steps, where 1 and 2 become 2
      // and 0, so the bought rows start at the first step.
      EXPECT_EQ(after.CurSubLevel + after.CurLevel, before.CurSubLevel + before.CurLevel + 1);
      // A diamond step must leave the coins alone; a coin step was given exactly its price, so
      // nothing remains.
      EXPECT_EQ(Player().PlayerCoin(), r.diamondStep ? coins : 0);
      EXPECT_EQ(Player().PlayerDiamond(), 0u);
      EXPECT_NE(Saved(r.building), saved);
    } else {
      EXPECT_EQ(after.CurLevel, before.CurLevel);
      EXPECT_EQ(after.CurSubLevel, before.CurSubLevel);
      EXPECT_EQ(Player().PlayerCoin(), coins);
      EXPECT_EQ(Player().PlayerDiamond(), static_cast<std::uint32_t>(r.diamonds));
      EXPECT_EQ(Saved(r.building), saved);
      EXPECT_EQ(PlayingClips(), std::vector<std::string>{"snd_1000"});
    }
    auto& registry = CGameUIManager::GetInstance();
    // Being refused is not enough for an offer: the row waiting for stars has money to spare, so
    // no event may appear for it.
    EXPECT_EQ(registry.IsGameUIObject(GameUIEnum::EventUI), r.offered != EventType_Enum::EventType_None);
    if (r.offered != EventType_Enum::EventType_None) {
      auto* offer = dynamic_cast<CEventUI*>(registry.GetGameUIObject(GameUIEnum::EventUI));
      ASSERT_TRUE(offer && offer->GetCurEventData());
      EXPECT_EQ(offer->GetCurEventData()->Type, r.offered);
    }
    // A star-locked item shows its lock and never says it can be paid.
    if (r.starsNeeded) {
      EXPECT_TRUE(Shown(panel->TileOf(r.item).Find("Image_Lock")));
      EXPECT_FALSE(Shown(panel->TileOf(r.item).Find("Image_Add")));
      EXPECT_TRUE(Shown(Card(panel, "ObjAttributeLock")));
      EXPECT_EQ(TextOf(Card(panel, "ObjAttributeLock/Text")), "需要3颗星星解锁");
      // The button keeps the colour of an unaffordable step although the player holds 100000 coins
      // more than the price.
      EXPECT_EQ(ColourOf(Card(panel, "btn_build/Button_build")), ColourEntry(2));
    }
    TearDown();
  }
  // The loop has torn down its last fixture; this one is for the test framework, which calls
  // TearDown once more after the body.
  SetUp();
}

TEST_F(BuildingPanel, StepsRaiseTheSubLevelThenTheLevel) {
  FinishTutorial();
  StateStorage::SaveData<std::int32_t>(fmt::format("StarLockState==={0}", Player().PlayerID()), 1);
  // Declared before the listener's token, so it is destroyed after it; the listener writes to this
  // vector by reference.
  std::vector<std::int64_t> revenues;
  ListenerToken revenue =
      CGameMapManager::GetInstance().GameRevenueUpdateAction().Add([&](std::int64_t v) { revenues.push_back(v); });
  CBuildingUI* panel = Open(104);
  CFurniture* sofa = Item(104, 4100);
  const engine::ObjectHandle anchor = sofa->ParentRootTransform;
  const float levels = Building(104)->fCurBuildingLevel;
  const float income = Building(104)->CurPropertyDictionary.at(ArticlePropertyType_Enum::MoneyType);
  // The target level's money is charged for each step and not divided among them, so reaching
  // level 2 in three steps costs three times this amount.
  const CObjectData& level2 = ObjectRow(41, 2);
  const float gain = level2.AttributeDictionary.at(1);
  struct Row {
    int level, subLevel;
    const char* sound;
    const char* effect;  // the shared effect now under the sofa's anchor
    std::int64_t stars;
    const char* bar;
  };
  // The first two steps raise the sub-level only. The third completes the level, which resets the
  // sub-level to 0, earns the star, and changes both the sound and the effect.
  const Row rows[] = {
      {1, 1, "snd_1005", "EffectLevelUp", 0, "1/3"},
      {1, 2, "snd_1005", "EffectLevelUp", 0, "2/3"},
      {2, 0, "snd_1006", "Effect_smoke", 1, "0/3"},
  };
  std::int64_t coins = Player().PlayerCoin();
  // Counted after the panel is open, so revenue pushed while opening is not mistaken for the
  // result of a purchase.
  std::size_t pushed = revenues.size();
  int step = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(step);
    // Taken before the tap, so the handle can be compared with the one the item holds afterwards.
    const engine::ObjectHandle model = sofa->FurnitureObject;
    Quiet();
    ClickBuy(panel);
    ++step;
    coins -= level2.Money;
    EXPECT_EQ(Player().PlayerCoin(), coins);
    EXPECT_EQ(sofa->CurLevel, r.level);
    EXPECT_EQ(sofa->CurSubLevel, r.subLevel);
    EXPECT_EQ(PlayingClips(), std::vector<std::string>{r.sound});
    ASSERT_TRUE(anchor.Find(r.effect)) << r.effect;
    EXPECT_TRUE(anchor.Find(r.effect).Get()->activeSelf());
    EXPECT_EQ(Player().PlayerStar(), r.stars);
    // The model is swapped only by the step that completes the level.
    EXPECT_EQ(sofa->FurnitureObject == model, r.level == 1);
    // Income grows with every step, not just with the level: a gain of 11 adds 11, 22 and then 33
    // to the starting value.
    EXPECT_NEAR(Building(104)->CurPropertyDictionary.at(ArticlePropertyType_Enum::MoneyType), income + gain * step,
                1e-3f);
    // Unlike the income, the room's level counts completed levels: it stays put for two steps and
    // rises by one on the third.
    EXPECT_FLOAT_EQ(Building(104)->fCurBuildingLevel, levels + (r.level - 1));
    EXPECT_EQ(TextOf(Card(panel, "Image/sub_Lv/ImageBg/Text")), r.bar);
    // The station's new revenue reached its listeners.
    ASSERT_EQ(revenues.size(), pushed + 1);
    // Copied before the revenue is calculated, and the count is taken again after it, so a value
    // sent by the calculation itself would disturb neither this check nor the next step's.
    const std::int64_t told = revenues.back();
    EXPECT_EQ(told, CGameMapManager::GetInstance().CalculationGameRevenue());
    pushed = revenues.size();
  }
  EXPECT_EQ(panel->GetCurBuildMoney(), PriceOf(104, 4100).Amount);
  EXPECT_EQ(panel->GetCurBuildMoney(), ObjectRow(41, 3).Money);
}

TEST_F(BuildingPanel, PurchasesSurviveAFreshLoadOfTheSavedLevels) {
  FinishTutorial();
  SetCoins(1000000);
  // In room 104 the first three sofa taps reach level 2 and the fourth leaves sub-level 1. The
  // first tap on 4200 builds it at level 1 and the next two bring sub-level 2. The last checks of
  // the test expect exactly these values.
  const std::vector<std::pair<int, std::vector<int>>> plan = {
      {104, {4100, 4100, 4100, 4200, 4100, 4200, 4200}}, {101, {1200, 1100, 1100}}, {106, {6101, 6300, 6100}}};
  for (const auto& [building, items] : plan) {
    CBuildingUI* panel = Open(building);
    for (int item : items) {
      ClickTile(panel, item);
      ClickBuy(panel);
    }
    panel->CloseUI();
    Step(0.1f, 5);
  }
  // Holds plain copies, because the buildings they come from are discarded when the map manager is
  // reset.
  struct Sums {
    std::map<ArticlePropertyType_Enum, float> properties;
    float level = 0, maxLevel = 0;
  };
  auto snapshot = [] {
    std::map<int, Sums> out;
    for (const auto& [id, b] : CGameMapManager::GetInstance().BuildingDictionary)
      out[id] = {b->CurPropertyDictionary, b->fCurBuildingLevel, b->fMaxBuildingLevel};
    return out;
  };
  const auto before = snapshot();
  const std::int64_t revenue = CGameMapManager::GetInstance().CalculationGameRevenue();
  // Guards the later comparison, which two zero revenues would also pass.
  EXPECT_GT(revenue, 0);

  // A fresh map from the store alone.
  CGameUIManager::GetInstance().DestoryGameUIManager();
  // Resetting both singletons drops the levels held in memory, so whatever the reloaded map knows
  // must come from the store.
  CGameMapManager::ResetInstance();
  CBuildingPathManager::ResetInstance();
  // The old models are gathered first and destroyed afterwards, since destroying them inside the
  // loop would change the child lists being walked. Nodes named EffectLock are left in place.
  std::vector<engine::ObjectHandle> models;
  for (const auto& node : engine::World::Get().Find("BuildingRoot").Get()->children())
    for (const auto& child : node.Get()->children())
      if (child.Get()->name() != "EffectLock") models.push_back(child);
  for (auto h : models) engine::World::Get().DestroyImmediate(h);
  CGameMapManager::GetInstance().LoadMapData(101);
  CGameMapManager::GetInstance().LoadGameMap(101);
  const auto after = snapshot();
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [id, sums] : before) {
    SCOPED_TRACE(id);
    const Sums& fresh = after.at(id);
    EXPECT_FLOAT_EQ(fresh.level, sums.level);
    EXPECT_FLOAT_EQ(fresh.maxLevel, sums.maxLevel);
    ASSERT_EQ(fresh.properties.size(), sums.properties.size());
    // The tolerance scales with the value and has a floor: 0.005 for a sum of 50, and 0.0001 for
    // anything up to 1. Float sums reached by different additions need not match to the last bit.
    for (const auto& [kind, value] : sums.properties)
      EXPECT_NEAR(fresh.properties.at(kind), value, 1e-4f * std::max(1.0f, std::fabs(value)));
  }
  EXPECT_EQ(CGameMapManager::GetInstance().CalculationGameRevenue(), revenue);
  EXPECT_EQ(Item(104, 4100)->CurLevel, 2);
  EXPECT_EQ(Item(104, 4100)->CurSubLevel, 1);
  EXPECT_EQ(Item(104, 4200)->CurLevel, 1);
  EXPECT_EQ(Item(104, 4200)->CurSubLevel, 2);
}

// The buy button acts on the room and the item it was bound for.
TEST_F(BuildingPanel, TheBuyButtonCarriesItsRoomAndItem) {
  FinishTutorial();
  CBuildingUI* panel = Open(104);
  // Kept to show that buying in the lounge writes nothing to the kitchen's save, and that the
  // later kitchen purchase does.
  const std::string kitchen = Saved(105);
  // Asked for another room while showing: nothing on screen changes...
  panel->InitBuildingData(105, 0, {});
  panel->ShowUI(true);
  Step();
  EXPECT_EQ(panel->SelectedFurnitureID(), 4100);
  // ...and the button still buys the sofa of the lounge.
  ClickBuy(panel);
  EXPECT_EQ(Item(104, 4100)->CurSubLevel, 1);
  EXPECT_EQ(Item(105, 5100)->CurSubLevel, 0);
  EXPECT_EQ(Saved(105), kitchen);
  // Opened afresh for the kitchen, it buys the kitchen's first item.
  panel->CloseUI();
  // Waits for the slide-out, so the kitchen is opened on a closed panel; one that is still showing
  // keeps its old room, as the first half of the test shows.
  Step(0.1f, 5);
  Open(105);
  ClickBuy(panel);
  EXPECT_EQ(Item(105, 5100)->CurSubLevel, 1);
  EXPECT_EQ(Item(104, 4100)->CurSubLevel, 1);
  EXPECT_NE(Saved(105), kitchen);
}

TEST_F(BuildingPanel, ThePreviewPutsEveryRenderersOwnColourBack) {
  CBuildingUI* panel = Open(104);
  auto renderersOf = [](engine::ObjectHandle model) {
    std::vector<engine::ShapeRenderer*> out;
    model.Get()->GetComponentsInChildren(out);
    return out;
  };
  const engine::ObjectHandle sofa = Item(104, 4100)->FurnitureObject;
  // These raw pointers stay valid because nothing is bought here; a step that completes a level
  // would replace the model they belong to.
  const auto parts = renderersOf(sofa);
  // Fixes the count first, since the colour loops below would pass without checking anything on an
  // empty list.
  ASSERT_EQ(parts.size(), 2u);
  for (auto* r : parts) EXPECT_NE(r->color, r->originalColor);
  EXPECT_EQ(panel->PreviewObject(), sofa);
  // An unbuilt item shows a see-through ghost under its anchor.
  ClickTile(panel, 4200);
  for (auto* r : parts) EXPECT_EQ(r->color, r->originalColor);
  const engine::ObjectHandle ghost = panel->PreviewObject();
  ASSERT_TRUE(ghost);
  EXPECT_TRUE(panel->PreviewIsGhost());
  EXPECT_EQ(ghost.Get()->parent(), Item(104, 4200)->ParentRootTransform);
  for (auto* r : renderersOf(ghost)) EXPECT_LT(r->color.a, 1.0f);
  // Back to the sofa: the ghost goes.
  ClickTile(panel, 4100);
  // One frame is given for the ghost to be removed; its handle then tests false.
  Step();
  EXPECT_FALSE(ghost);
  for (auto* r : parts) EXPECT_NE(r->color, r->originalColor);
  panel->CloseUI();
  // No frame runs between closing and this check: the colours must be back as soon as CloseUI
  // returns, not at the end of the slide.
  for (auto* r : parts) EXPECT_EQ(r->color, r->originalColor);
}

TEST_F(BuildingPanel, TheCameraZoomsInWhileOpen) {
  CBuildingUI* panel = Open(104);
  auto* cam = camera.GetComponent<engine::Camera>();
  EXPECT_FLOAT_EQ(cam->orthographicSize, tuning->FovMinValue);
  EXPECT_TRUE(panel->GameUIAnimationState());
  EXPECT_FLOAT_EQ(panel->GetRootMainUI().Find("Bg").Get()->transform().localPosition.y, 0.0f);
  // A tap beside the sheet closes the panel and zooms back.
  Click(panel->GetRootMainUI(), "Bg_Close");
  Step(0.1f, 5);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 45.0f);
  EXPECT_FALSE(panel->IsActiveState());
  EXPECT_FALSE(panel->GameUIAnimationState());
  // Reopened while sliding out, it opens again and keeps the resting size.
  Open(104);
  panel->CloseUI();
  // Half of one closing frame used elsewhere, so the panel is caught on its way out with the zoom
  // back still unfinished.
  Step(0.05f);
  panel->ShowUI(true);
  Step(0.1f, 5);
  EXPECT_TRUE(panel->IsActiveState());
  panel->CloseUI();
  Step(0.1f, 5);
  // Had the reopening taken the half-restored camera size as the one to return to, this last close
  // would end short of 45.
  EXPECT_FLOAT_EQ(cam->orthographicSize, 45.0f);
}

TEST_F(BuildingPanel, ATaskPreselectsItsItem) {
  // "建造台球桌": the pool table is built from level 0.
  CBuildingUI* panel = Open(104, 1003);
  // The task, not the table order, decides the selection; without one the room would open on 4100.
  EXPECT_EQ(panel->SelectedFurnitureID(), 4200);
  EXPECT_TRUE(panel->TileOf(4200).GetComponent<engine::ui::Toggle>()->isOn());
  EXPECT_FALSE(panel->TileOf(4100).GetComponent<engine::ui::Toggle>()->isOn());
  panel->CloseUI();
  Step(0.1f, 5);
  // "将沙发升到2级" with the sofa at level 2 already: no tile is selected and
  // the card offers nothing to buy.
  Item(104, 4100)->CurLevel = 2;
  Open(104, 1001);
  // 0 stands for no selected item.
  EXPECT_EQ(panel->SelectedFurnitureID(), 0);
  for (int id : panel->TileFurnitureIDs()) EXPECT_FALSE(panel->TileOf(id).GetComponent<engine::ui::Toggle>()->isOn());
  EXPECT_FALSE(Shown(Card(panel, "btn_build/Button_build")));
  const std::int64_t coins = Player().PlayerCoin();
  // The tap is sent to the hidden button all the same, to show that nothing is charged when no
  // item is selected.
  ClickBuy(panel);
  EXPECT_EQ(Player().PlayerCoin(), coins);
}

// The task list's go-to: the purchase recounts the tasks and runs the
// action the task list gave.
TEST_F(BuildingPanel, APurchaseChecksTheTasksAndRunsTheTaskAction) {
  // The list is set before the purchases, because the progress read below comes from the tasks the
  // player controller holds.
  Player().SetTaskIdList({1001});  // "将沙发升到2级"
  auto* panel = dynamic_cast<CBuildingUI*>(CGameUIManager::GetInstance().GetGameUIObject(GameUIEnum::BuildingUI));
  int actions = 0;
  panel->SetMainCamera(camera);
  // The panel is set up by hand here, since this call takes the action to run after a purchase.
  panel->InitBuildingData(104, 1001, [&actions] { ++actions; });
  panel->ShowUI(true);
  Step(0.1f, 5);
  ASSERT_EQ(panel->SelectedFurnitureID(), 4100);
  // Returns -1 when there are no tasks, so an empty list cannot pass for a task with progress 0.
  const auto progress = [] {
    const auto& tasks = CPlayerController::GetInstance().GameTaskDataDictionary();
    return tasks.empty() ? -1 : tasks.front().second;
  };
  // The action runs after every paid step, so it counts 1, 2, 3, while the task stays at 0 until
  // the third step brings the sofa to level 2.
  for (int step = 1; step <= 3; ++step) {
    ClickBuy(panel);
    EXPECT_EQ(actions, step);
    EXPECT_EQ(progress(), step == 3 ? 1 : 0) << step;
  }
}

}  // namespace
