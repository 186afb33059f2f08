/*
 * Drives the registry of game panels over a table with a row for each panel value, then the shared
 * panel base through a recording and a sliding test subclass, and lastly the class factory table
 * alone. Looking a value up creates its panel, showing it builds the root from a template in the
 * "ui.resource" bundle, and destroying it takes the value out at once while the root object goes a
 * frame later. A bundle therefore has to be added before a panel is shown. Step advances the world
 * and its slides, whereas Registry().Update ticks the panels, so the tests call the two
 * separately.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "engine/ui/ui_event.h"

#include "activities/answer_ui.h"
#include "activities/email_ui.h"
#include "activities/event_ui.h"
#include "activities/fire_raid_ui.h"
#include "activities/guide_ui.h"
#include "activities/login_reward_ui.h"
#include "activities/raid_operation_ui.h"
#include "activities/task_ui.h"
#include "activities/turntable_ui.h"
#include "screens/build_confirm.h"
#include "screens/building_ui.h"
#include "screens/card_ui.h"
#include "screens/dog_ui.h"
#include "screens/boost_popups.h"
#include "screens/medal_ui.h"
#include "screens/offline_revenue.h"
#include "screens/scene_upgrade_ui.h"
#include "screens/shop_ui.h"
#include "screens/x_house_ui.h"
#include "ui/information_ui.h"
#include "ui/main_ui.h"
#include "ui/player_top_ui.h"
#include "ui/setting_ui.h"
#include "ui_test_world.h"

namespace {

using uitest::UIWorld;

// The type is held by reference, which is fine in a static table because type_info objects last
// until the program ends.
struct PanelRow {
  GameUIEnum value;
  const std::type_info& type;
  // Used twice: as the key of the bundle entry and as the name the built root must carry.
  const char* templateName;
  const char* rootPoint;  // "" = the canvas
};

// The lifecycle test compares the length with GameUI_Max_Enum, so a new panel value needs a row
// here. The same rows generate the test bundle.
const PanelRow kPanels[] = {
    {GameUIEnum::MainUI, typeid(CMainUI), "MainUI", "UI"},
    {GameUIEnum::BuildingUI, typeid(CBuildingUI), "BuildingPop", "UI"},
    {GameUIEnum::BuildConfirmUI, typeid(CBuildConfirm), "BuildConfirm", "UI"},
    {GameUIEnum::OffLineRevenueUI, typeid(COfflineRevenue), "OffLineMoney", "PromptUI"},
    {GameUIEnum::TaskUI, typeid(CTaskUI), "TaskPop", "PromptUI"},
    {GameUIEnum::DoubleIncomeUI, typeid(CDoubleIncomeUI), "Double_Income", "UI"},
    {GameUIEnum::SettingUI, typeid(CSettingUI), "SettingPop", "UI"},
    {GameUIEnum::PlayerTopUI, typeid(CPlayerTopUI), "PlayerTopUI", "UI"},
    {GameUIEnum::EventUI, typeid(CEventUI), "EventPop", "UI"},
    {GameUIEnum::GuideUI, typeid(CGuideUI), "Guide", ""},
    {GameUIEnum::CardUI, typeid(CCardUI), "StaffCardPop", "UI"},
    {GameUIEnum::ShopUI, typeid(CShopUI), "BoxShop", "UI"},
    {GameUIEnum::FireRaidUI, typeid(CFireRaidUI), "FireRaidPop", "UI"},
    {GameUIEnum::RaidOperationUI, typeid(CRaidOperationUI), "FireFightUI", "UI"},
    {GameUIEnum::InformationUI, typeid(CInformationUI), "GameInfoUI", "MiddleUI"},
    {GameUIEnum::MedalUI, typeid(CMedalUI), "MedalPop", "PromptUI"},
    {GameUIEnum::LoginRewardUI, typeid(CLoginRewardUI), "LoginReward8day", "PromptUI"},
    {GameUIEnum::SceneUpgradeUI, typeid(CSceneUpgradeUI), "MapSelect", "UI"},
    {GameUIEnum::TurntableUI, typeid(CTurntableUI), "TurntablePop", "UI"},
    {GameUIEnum::FastChargeUI, typeid(CFastChargeUI), "SupplementSPD", "UI"},
    {GameUIEnum::AnswerUI, typeid(CAnswerUI), "GameAnswer", "UI"},
    {GameUIEnum::XHouseUI, typeid(CXHouseUI), "HousePop", "UI"},
    {GameUIEnum::EmailUI, typeid(CEmailUI), "MailPop", "UI"},
    {GameUIEnum::DogUI, typeid(CDogUI), "DogInfo", "UI"},
};

// A bundle with a bare template for every panel but `except`.
void AddPanelBundle(const std::string& except = "") {
  // The row "MainUI" becomes the entry "MainUI.prefab", an object MainUI with one child Bg that
  // has a RectTransform. That child is what the component lookups and the sliding panel work on.
  // The default leaves nothing out, as no row has an empty name.
  std::map<std::string, std::string> entries;
  for (const auto& r : kPanels)
    if (except != r.templateName)
      entries[std::string(r.templateName) + ".prefab"] =
          std::string("<object name=\"") + r.templateName +
          "\"><object name=\"Bg\"><component type=\"RectTransform\"/></object></object>";
  uitest::AddBundle("ui.resource", std::move(entries));
}

CGameUIManager& Registry() { return CGameUIManager::GetInstance(); }

TEST_F(UIWorld, EveryPanelGoesThroughItsLifecycle) {
  AddPanelBundle();
  // Stops here when a value was added without a row, since the loop below would silently pass over
  // it.
  ASSERT_EQ(std::size(kPanels), static_cast<std::size_t>(GameUIEnum::GameUI_Max_Enum));
  for (const auto& r : kPanels) {
    SCOPED_TRACE(r.templateName);
    CBaseUI* panel = Registry().GetGameUIObject(r.value);
    ASSERT_NE(panel, nullptr);
    // typeid on the dereferenced pointer gives the dynamic type, so this shows that the concrete
    // class was built and not just some CBaseUI.
    EXPECT_EQ(typeid(*panel), r.type);
    EXPECT_EQ(panel->GetUIEnum(), r.value);
    EXPECT_EQ(Registry().GetGameUIObject(r.value), panel);  // one live panel per value
    EXPECT_TRUE(Registry().IsGameUIObject(r.value));
    EXPECT_FALSE(Registry().IsRootMainUI(r.value));  // nothing visible yet

    panel->ShowUI(true);
    ASSERT_TRUE(Registry().IsRootMainUI(r.value));
    // Kept as a handle because it is tested again after the object has died; a raw pointer could
    // not tell.
    engine::ObjectHandle root = panel->GetRootMainUI();
    EXPECT_EQ(root.Get()->name(), r.templateName);
    EXPECT_EQ(root.Get()->parentObject(), CBaseUI::GetUIRootTransform(r.rootPoint).Get());
    EXPECT_TRUE(panel->IsActiveState());
    EXPECT_NE(panel->GetUIComponentRectTransform("Bg"), nullptr);
    // A path that leads nowhere gives nullptr, so callers can probe for optional children.
    EXPECT_EQ(panel->GetUIComponentRectTransform("Bg/None"), nullptr);
    panel->ShowUI(false);
    EXPECT_FALSE(panel->IsActiveState());
    // Hiding keeps the root, so the next show need not build it again.
    EXPECT_TRUE(Registry().IsRootMainUI(r.value));

    EXPECT_TRUE(Registry().DestoryGameUIOjbect(r.value));
    EXPECT_FALSE(Registry().IsGameUIObject(r.value));
    // The value is already free after the first call, and a second destroy reports that by
    // returning false.
    EXPECT_FALSE(Registry().DestoryGameUIOjbect(r.value));
    Step();
    EXPECT_FALSE(root);  // the root went at the frame's end

    // The lookup after a destroy makes a new panel that has no root until it is shown, just like
    // the first one.
    CBaseUI* fresh = Registry().GetGameUIObject(r.value);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->IsRootMainUI());
    fresh->ShowUI(true);
    EXPECT_TRUE(fresh->IsRootMainUI());
  }
  // The loop left a fresh, shown panel under every value, so this teardown has all of them to
  // remove, together with their roots.
  Registry().DestoryGameUIManager();
  for (const auto& r : kPanels) EXPECT_FALSE(Registry().IsGameUIObject(r.value));
  Step();
  EXPECT_TRUE(ui.Get()->children().empty());
  EXPECT_TRUE(prompt.Get()->children().empty());
}

TEST_F(UIWorld, InvalidValuesGetNoPanel) {
  // -1 lies below the range, 24 is the first value after the 24 valid ones (0 to 23), and 1000 is
  // far outside.
  for (int v : {-1, 24, 1000}) {
    // Cleared on each pass so that the message must come from this value and not from the one
    // before.
    log.clear();
    EXPECT_EQ(Registry().GetGameUIObject(static_cast<GameUIEnum>(v)), nullptr) << v;
    EXPECT_TRUE(Logged("界面枚举类型无效")) << v;
    EXPECT_FALSE(Registry().IsGameUIObject(static_cast<GameUIEnum>(v)));
    EXPECT_FALSE(Registry().DestoryGameUIOjbect(static_cast<GameUIEnum>(v)));
  }
}

TEST_F(UIWorld, ASecondPanelForAValueIsRefused) {
  CBaseUI* first = Registry().GetGameUIObject(GameUIEnum::MainUI);
  // The refused panel was handed over by unique_ptr, so the caller has nothing to free; nullptr is
  // the sign of refusal.
  EXPECT_EQ(Registry().AddGameUIOjbect(GameUIEnum::MainUI, std::make_unique<CMainUI>()), nullptr);
  EXPECT_TRUE(Logged("游戏界面对象重复添加!MainUI"));
  EXPECT_EQ(Registry().GetGameUIObject(GameUIEnum::MainUI), first);
}

TEST_F(UIWorld, MissingTemplateLeavesThePanelUnbuiltUntilItExists) {
  AddPanelBundle("BoxShop");
  CBaseUI* shop = Registry().GetGameUIObject(GameUIEnum::ShopUI);
  // The build fails with a log line naming the template. The panel stays registered without a
  // root, and the later ShowUI tries the build again.
  shop->ShowUI(true);
  EXPECT_FALSE(shop->IsRootMainUI());
  EXPECT_FALSE(shop->IsActiveState());
  EXPECT_TRUE(Logged("BoxShop"));
  // The incomplete bundle is dropped so that the complete one can take over its name.
  AssetBundleManager::UnloadAssetBundle("ui.resource", true);
  AddPanelBundle();
  shop->ShowUI(true);
  EXPECT_TRUE(shop->IsActiveState());
}

TEST_F(UIWorld, CloseAllActiveHidesOnlyShownPanels) {
  AddPanelBundle();
  CBaseUI* shop = Registry().GetGameUIObject(GameUIEnum::ShopUI);
  // Looked up but not shown: closing the active panels must not build a root for it.
  CBaseUI* card = Registry().GetGameUIObject(GameUIEnum::CardUI);
  shop->ShowUI(true);
  Registry().CloseAllActiveGameUI();
  EXPECT_FALSE(shop->IsActiveState());
  EXPECT_TRUE(shop->IsRootMainUI());
  EXPECT_FALSE(card->IsRootMainUI());
  EXPECT_TRUE(Registry().IsGameUIObject(GameUIEnum::ShopUI));
}

// Test panels that record what the registry does with them.
struct Journal {
  std::vector<std::string> lines;
};

// Neither override calls the base class. CloseUI in particular just writes a line, so a closed
// probe stays registered.
class ProbePanel : public CBaseUI {
 public:
  ProbePanel(GameUIEnum e, Journal& j) : CBaseUI(e), journal(j) {}
  void Update(float) override {
    journal.lines.push_back("tick " + GameUIEnumName(eUIEnum));
    // Runs after the line is written, so a tick that removes its own panel is still recorded.
    if (onUpdate) onUpdate();
  }
  void CloseUI() override { journal.lines.push_back("close " + GameUIEnumName(eUIEnum)); }
  // A reference: the journal has to outlive the last tick or close of the probe.
  Journal& journal;
  std::function<void()> onUpdate;
};

ProbePanel* AddProbe(GameUIEnum e, Journal& j) {
  // A refused add gives nullptr, and the cast keeps it nullptr.
  return static_cast<ProbePanel*>(Registry().AddGameUIOjbect(e, std::make_unique<ProbePanel>(e, j)));
}

TEST_F(UIWorld, TickWalksASnapshot) {
  Journal j;
  ProbePanel* a = AddProbe(GameUIEnum::MainUI, j);
  AddProbe(GameUIEnum::ShopUI, j);
  // MainUI ticks first (map order): it removes the shop, creates the card
  // panel, and finally removes itself.
  a->onUpdate = [&] {
    Registry().DestoryGameUIOjbect(GameUIEnum::ShopUI);
    AddProbe(GameUIEnum::CardUI, j);
    // The running lambda is a member of this very panel, so the registry must not free the panel
    // before its tick has returned.
    Registry().DestoryGameUIOjbect(GameUIEnum::MainUI);
  };
  Registry().Update(0.1f);
  // The shop lost its turn because it was removed before the walk reached it, and the card joined
  // after the walk had begun, so it waits for the next update.
  EXPECT_EQ(j.lines, std::vector<std::string>({"tick MainUI"}));
  j.lines.clear();
  Registry().Update(0.1f);
  EXPECT_EQ(j.lines, std::vector<std::string>({"tick CardUI"}));
}

TEST_F(UIWorld, CloseAllNoGuideUISparesTheFourPermanentPanels) {
  Journal j;
  for (int v = 0; v < 24; ++v) AddProbe(static_cast<GameUIEnum>(v), j);
  Registry().CloseAllNoGuideUI();
  // 24 probes less the 4 spared ones leaves 20 close lines.
  EXPECT_EQ(j.lines.size(), 20u);
  for (const char* kept : {"MainUI", "BuildingUI", "PlayerTopUI", "InformationUI"})
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), std::string("close ") + kept), 0) << kept;
}

// A sliding panel as the screens write them.
class SlidingPanel : public CBaseUI {
 public:
  // Uses the shop's value and template, so the generated bundle serves it as well.
  SlidingPanel() : CBaseUI(GameUIEnum::ShopUI) {}
  void InitUI() override {
    // Without a root there is no Bg to find, and the next line would dereference an empty handle.
    if (!BuildFromTemplate("BoxShop", "UI")) return;
    // Moved out of place before it is recorded for the slide; opening brings it from -800 to 0.
    RootMainUI.Find("Bg").Get()->transform().localPosition.y = -800.0f;
    RecordSlidePart(RootMainUI.Find("Bg"));
  }
  void ShowUI(bool on) override {
    // The base call comes first because it builds the root, and the slide needs the part recorded
    // during that build.
    CBaseUI::ShowUI(on);
    if (on) PlayOpenSlide(0.5f, engine::Ease::InOutBack, [this] { ++opened; });
  }
  // Just starts the slide. The panel leaves the registry when the slide has run its 0.25 s.
  void CloseUI() override { PlayCloseSlide(0.25f); }
  // Guard makes the callback do nothing once the panel is gone, although it captures this.
  std::function<void()> LaterCallback() { return Guard([this] { ++opened; }); }
  void Listen(engine::ui::UIEvent<int>& source) {
    // Ties the subscription to the panel's lifetime, so the source holds no listener to a
    // destroyed panel.
    KeepListener(source.AddListener([this](int) { ++opened; }));
  }
  int opened = 0;
};

TEST_F(UIWorld, SlidingPanelOpensClosesAndReopens) {
  AddPanelBundle();
  auto* p = static_cast<SlidingPanel*>(Registry().AddGameUIOjbect(GameUIEnum::ShopUI, std::make_unique<SlidingPanel>()));
  p->ShowUI(true);
  auto bg = p->GetRootMainUI().Find("Bg");
  EXPECT_FALSE(p->GameUIAnimationState());
  // Half of the 0.5 s opening. The state stays false while the slide runs and turns true at its
  // end.
  Step(0.25f);
  EXPECT_FALSE(p->GameUIAnimationState());
  Step(0.25f);
  EXPECT_TRUE(p->GameUIAnimationState());
  EXPECT_EQ(p->opened, 1);
  EXPECT_FLOAT_EQ(bg.Get()->transform().localPosition.y, 0.0f);

  // Reopening during the closing slide cancels the pending close.
  p->CloseUI();
  Step(0.125f);
  p->ShowUI(true);
  // 8 frames of 0.25 s make 2 s, longer than either slide, so a close that was still pending would
  // have removed the panel by now.
  Step(0.25f, 8);
  EXPECT_TRUE(Registry().IsGameUIObject(GameUIEnum::ShopUI));
  EXPECT_EQ(p->opened, 2);

  auto later = p->LaterCallback();
  engine::ui::UIEvent<int> savedMoney;  // stands for the save model's listener set
  p->Listen(savedMoney);
  EXPECT_EQ(savedMoney.listenerCount(), 1u);
  p->CloseUI();
  // Completes the closing slide. From here on p must not be used, and the checks go through the
  // registry, the event and handles.
  Step(0.25f);
  EXPECT_FALSE(Registry().IsGameUIObject(GameUIEnum::ShopUI));
  EXPECT_EQ(savedMoney.listenerCount(), 0u);  // released with the panel
  Step();
  EXPECT_FALSE(bg);
  Registry().Update(0.1f);  // frees the retired panel
  later();                  // reaches a destroyed panel: nothing happens
}

TEST_F(UIWorld, TeardownDuringAClosingSlideRunsNoCompletion) {
  AddPanelBundle();
  auto* p = static_cast<SlidingPanel*>(Registry().AddGameUIOjbect(GameUIEnum::ShopUI, std::make_unique<SlidingPanel>()));
  p->ShowUI(true);
  Step(0.25f, 2);
  p->CloseUI();
  Registry().DestoryGameUIManager();
  // Takes the same value as the panel that was closing. A leftover completion would destroy this
  // one by its value during the next second.
  CBaseUI* fresh = Registry().GetGameUIObject(GameUIEnum::ShopUI);
  Step(0.25f, 4);
  EXPECT_EQ(Registry().GetGameUIObject(GameUIEnum::ShopUI), fresh);
}

TEST_F(UIWorld, LookOverTaskWithoutATaskIsFalse) {
  CBaseUI* hud = Registry().GetGameUIObject(GameUIEnum::MainUI);
  EXPECT_FALSE(hud->LookOverTask(nullptr, [] {}));
  EXPECT_EQ(CBaseUI::CurGameEventController, nullptr);
}

// The typed lookup finds a panel through the class the factory table built
// it from; a class without a value, or a hand-registered panel of another
// class under the value, gives nullptr instead of a wrong cast.
TEST_F(UIWorld, TypedLookupGivesThePanelOfItsClassOrNothing) {
  AddPanelBundle();
  CShopUI* shop = Registry().Get<CShopUI>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop, Registry().GetGameUIObject(GameUIEnum::ShopUI));
  // SlidingPanel is in no factory table, so there is no value to look under, and the log says so.
  EXPECT_EQ(Registry().Get<SlidingPanel>(), nullptr);
  bool logged = false;
  for (auto& line : log) logged = logged || line.find("no panel value for the class") != std::string::npos;
  EXPECT_TRUE(logged);
  Registry().DestoryGameUIOjbect(GameUIEnum::ShopUI);
  // The value is occupied again, but by another class. The typed lookup must judge the live object
  // and not just the table.
  ASSERT_NE(Registry().AddGameUIOjbect(GameUIEnum::ShopUI, std::make_unique<SlidingPanel>()), nullptr);
  EXPECT_EQ(Registry().Get<CShopUI>(), nullptr);
}

// Each folder that holds panels fills its part of the table once; a value
// given twice keeps the first class.
TEST(PanelFactoryTable, AValueIsGivenOnce) {
  // A local table, separate from the one the registry uses.
  CPanelFactoryTable table;
  EXPECT_TRUE(table.Add<CShopUI>(GameUIEnum::ShopUI));
  EXPECT_FALSE(table.Add<CMedalUI>(GameUIEnum::ShopUI));
  // The end marker is no panel value, so nothing can be stored under it. With both adds refused
  // CMedalUI has no entry, which the last two checks rely on.
  EXPECT_FALSE(table.Add<CMedalUI>(GameUIEnum::GameUI_Max_Enum));
  auto panel = table.Create(GameUIEnum::ShopUI);
  EXPECT_NE(dynamic_cast<CShopUI*>(panel.get()), nullptr);
  EXPECT_EQ(table.Create(GameUIEnum::MedalUI), nullptr);
  GameUIEnum which{};
  EXPECT_FALSE(table.Find(typeid(CMedalUI), which));
}

}  // namespace
