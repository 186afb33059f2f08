/*
 * Runs the quiz panel: a refresh reads the question at quiz_.CurAnswerIndex and fills the template
 * with its shuffled options, counters and reward previews. A pressed option goes to
 * ExecuteQuizAnswer; a win refreshes the panel, while a loss opens a popup that leads either
 * through a rewarded ad back to the same question or through ExecuteQuizSkip to a refresh.
 * AnswerFailedObject is both the popup's handle and the flag that blocks the options while it is
 * up. InitUI has to come before ShowUI, which sets the star limit before it draws.
 */
#include "activities/answer_ui.h"

#include "activities/activity_texts.h"
#include "data/audio_manager.h"
#include "data/game_data_mgr.h"
#include "data/tips_text.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "services/intergrate_ad_sdk.h"
#include "simulation/game_map_manager.h"
#include "simulation/player_controller.h"
#include "ui/action_refusal.h"
#include "ui/game_ui_manager.h"
#include "ui/main_ui.h"
#include "ui/roll_text_ui.h"
#include "ui/widget_access.h"
#include "ui/x_point_event.h"

namespace {

constexpr std::uint32_t kClickSound = 1000;
constexpr std::uint32_t kRightAnswerTips = 5204;
constexpr const char* kOptions = "AnswerContent";

// A control that is missing cannot be pressed.
bool Interactable(engine::ObjectHandle h) { return h.Get() && WidgetInteractable(h); }

}  // namespace

std::vector<TemplateChildPaths> CAnswerUI::TemplatePaths() {
  std::vector<std::string> game = {"BG",
                                   "BG/Answer_Finish",
                                   "BG/AnswerLock",
                                   "BG/AnswerLock/Tips_TextStar/Text",
                                   "BG/Question/Text_CurNum",
                                   "BG/Question/Text",
                                   "BG/AnswerContent",
                                   "BG/Question/Text_GroudCurNum",
                                   "BG/Question/RightNum",
                                   "BG/Question/Text_Combo",
                                   "BG/Question/ContinueAnswer/RateImage",
                                   "BG/Question/RewardIcon",
                                   "BG/Question/Reward_Num",
                                   "BG/Question/CurQuestionReward/RewardIcon",
                                   "BG/Question/CurQuestionReward/Reward_Num",
                                   "BG/ButtonClose"};
  // Adds four paths for each of four options, sixteen in all; the empty part names the option
  // itself, as in "BG/AnswerContent/Option1".
  for (int i = 0; i < 4; ++i)
    for (const char* part : {"", "/Text", "/ImageRight", "/ImageWrong"})
      game.push_back("BG/AnswerContent/Option" + std::to_string(i + 1) + part);
  return {{"GameAnswer", game}, {"GameAnswerfailed", {"ImageBG/Button_Continue", "ImageBG/ButtonBack"}}};
}

CAnswerUI::CAnswerUI() : CBaseUI(GameUIEnum::AnswerUI) {
  // Taken once, so the previews and the answer action work with the same revenue for as long as
  // the panel lives.
  CurOfflineGameRevenue = CGameMapManager::GetInstance().CalculationGameRevenue();
  OptionRandom = [](int n) { return engine::Random::Range(0, n); };
}

// Paths are relative to "BG": "Question/Text" here is "BG/Question/Text" in TemplatePaths.
engine::ObjectHandle CAnswerUI::BGChild(const std::string& path) const { return CurBackgroundTransform.Find(path); }

void CAnswerUI::InitUI() {
  // Without the template CurBackgroundTransform stays empty, and RefreshAnswerUI then returns at
  // once.
  if (!BuildFromTemplate("GameAnswer", "UI")) return;
  CurBackgroundTransform = RootMainUI.Find("BG");
  if (engine::Object* bg = CurBackgroundTransform.Get()) CurAnswerUIY = bg->transform().localPosition.y;
  RecordSlidePart(CurBackgroundTransform);
  quiz_ = LoadQuizProgress();
}

void CAnswerUI::ShowUI(bool activeState) {
  CBaseUI::ShowUI(activeState);
  if (!activeState || !RootMainUI) return;
  PlayOpenSlide(0.3f, engine::Ease::OutQuad, Guard([this] {
                  // The close button gets its listener in the callback handed to PlayOpenSlide, so
                  // it does not react before that callback runs.
                  XPointEvent::AutoAddListener(BGChild("ButtonClose"), Guard([this](auto t, const auto& m, auto* d) {
                                                 OnColseAnswerConfirmUIEvent(t, m, d);
                                               }));
                }));
  // Must come before the refresh, which compares the current index with this limit to decide on
  // the star lock. Stars gained while the panel is open count from the next ShowUI.
  CGameDataMgr::Instance().QuestionDataMgr.GetAnswerQuestionMaxIndex(
      CPlayerController::GetInstance().PlayerData().PlayerStar(), CurMaxAnswerIndex_);
  RefreshAnswerUI();
}

void CAnswerUI::CloseUI() { CGameUIManager::GetInstance().DestoryGameUIOjbect(GameUIEnum::AnswerUI); }

void CAnswerUI::DestoryUI() {
  // The popup hangs under "PromptUI", not under this panel's root, so it has to be destroyed
  // separately.
  if (AnswerFailedObject) engine::World::Get().Destroy(AnswerFailedObject);
  AnswerFailedObject = {};
  CBaseUI::DestoryUI();
}

void CAnswerUI::ShowRewardPreview(const CActivityReward& reward, const char* iconPath, const char* amountPath,
                                  bool hideWhenNone) {
  // Type 0 means no reward. With hideWhenNone the icon and amount are then hidden as a pair;
  // without it both widgets are left as they are.
  const bool has = reward.Type != 0;
  if (hideWhenNone) {
    SetWidgetActive(BGChild(iconPath), has);
    SetWidgetActive(BGChild(amountPath), has);
  }
  if (!has) return;
  SetWidgetSprite(BGChild(iconPath), RewardIconName(reward.Type));
  SetWidgetText(BGChild(amountPath), RewardAmountText(reward.Amount));
}

void CAnswerUI::RefreshAnswerUI() {
  if (!CurBackgroundTransform) return;
  // Cleared first because the pointer itself is the test below: still null after the lookup means
  // there is no question at this index, and the finish mark replaces the question and its options.
  CurQuetionData = nullptr;
  CGameDataMgr::Instance().QuestionDataMgr.GetQuestionData(quiz_.CurAnswerIndex, CurQuetionData);
  SetWidgetActive(BGChild("Answer_Finish"), CurQuetionData == nullptr);
  if (!CurQuetionData) {
    bLocked = false;
    SetWidgetActive(BGChild("AnswerLock"), false);
    SetWidgetActive(BGChild("Question"), false);
    SetWidgetActive(BGChild(kOptions), false);
    return;
  }
  SetWidgetActive(BGChild("Question"), true);
  SetWidgetActive(BGChild(kOptions), true);

  bLocked = false;
  // The index counts from 0 and the limit is the first closed one: with a limit of 10, index 9 is
  // open and index 10 is locked. The lock is set only when a reward row supplies the star count
  // for its text.
  if (quiz_.CurAnswerIndex >= CurMaxAnswerIndex_) {
    const CAnswerRewardData* row = nullptr;
    // Reward rows are looked up counting from 1, like the question number shown below.
    if (CGameDataMgr::Instance().QuestionDataMgr.GetQuestionRewardData(quiz_.CurAnswerIndex + 1, row)) {
      SetWidgetText(BGChild("AnswerLock/Tips_TextStar/Text"), TipsText(1013, {std::any(row->NeddStar)}));
      bLocked = true;
    }
    auto& registry = CGameUIManager::GetInstance();
    if (registry.IsGameUIObject(GameUIEnum::MainUI))
      if (auto* hud = registry.Get<CMainUI>())
        hud->ShowAnswerRedDianTips(false, false);
  }
  SetWidgetActive(BGChild("AnswerLock"), bLocked);

  SetWidgetText(BGChild("Question/Text_CurNum"), TipsText(2030, {std::any(quiz_.CurAnswerIndex + 1)}));
  SetWidgetText(BGChild("Question/Text"), CurQuetionData->Describe);

  const std::vector<std::string>& options = CurQuetionData->OptionsList;
  // order[i] is the option shown in slot i: an order of 2, 0, 1, 3 puts options[2] in the first
  // slot. The table keeps the right answer at the front, so showing the options unshuffled would
  // give it away.
  const std::vector<int> order = QuizOptionOrder(static_cast<int>(options.size()), OptionRandom);
  engine::Object* content = BGChild(kOptions).Get();
  const std::size_t children = content ? content->children().size() : 0;
  // Bounded by both the children present and the four options of the template. With three options
  // the fourth child is hidden and the loop goes on before giving it a text or listener.
  for (std::size_t i = 0; i < children && i < 4; ++i) {
    engine::ObjectHandle child = content->children()[i];
    SetWidgetActive(child, i < options.size());
    SetWidgetActive(child.Find("ImageRight"), false);
    SetWidgetActive(child.Find("ImageWrong"), false);
    if (i >= order.size()) continue;
    SetWidgetText(child.Find("Text"), options[static_cast<std::size_t>(order[i])]);
    // The child's own handle travels as the message, so OnAnswerEvent can read the text and set
    // the marks on the option that was pressed.
    XPointEvent::AutoAddListener(child, Guard([this](auto t, const auto& m, auto* d) { OnAnswerEvent(t, m, d); }),
                                 std::any(child));
  }

  // CurMaxExtraNum counts down the answers still needed in the group. If a group had 10 and 7 were
  // left, done would be 3 and the bar 0.3; the float casts below keep that division from giving 0.
  const int done = CQuizProgress::MaxNumPreGroud - quiz_.CurMaxExtraNum;
  SetWidgetText(BGChild("Question/Text_GroudCurNum"), TipsText(1015, {std::any(quiz_.CurMaxExtraNum)}));
  SetWidgetText(BGChild("Question/RightNum"), TipsText(1016, {std::any(quiz_.CurProperNum)}));
  SetWidgetText(BGChild("Question/Text_Combo"), TipsText(1014, {std::any(done)}));
  SetWidgetFill(BGChild("Question/ContinueAnswer/RateImage"),
                static_cast<float>(done) / static_cast<float>(CQuizProgress::MaxNumPreGroud));
  ShowRewardPreview(QuizGroupBonus(quiz_.CurExtraIndex, CurOfflineGameRevenue), "Question/RewardIcon",
                    "Question/Reward_Num", true);
  ShowRewardPreview(QuizQuestionReward(quiz_.CurAnswerIndex, CurOfflineGameRevenue),
                    "Question/CurQuestionReward/RewardIcon", "Question/CurQuestionReward/Reward_Num", false);
}

void CAnswerUI::OnAnswerEvent(GameEventTriggerType type, const std::any& message, engine::ui::PointerEventData*) {
  if (type != GameEventTriggerType::PointerClick || AnswerFailedObject) return;
  // The pointer form of any_cast gives null for another payload type instead of throwing.
  const auto* child = std::any_cast<engine::ObjectHandle>(&message);
  if (!child || !child->Get()) return;
  AudioManager::PlaySound(kClickSound);
  std::string chosen;
  if (engine::Object* text = child->Find("Text").Get())
    if (auto* t = text->GetComponent<engine::ui::Text>()) chosen = t->text;
  // The answer is passed on as text, not as a slot number, so the shuffled order need not be
  // remembered.
  const CActionResult done = ExecuteQuizAnswer(quiz_, CurMaxAnswerIndex_, chosen, CurOfflineGameRevenue);
  if (!done.Allowed()) {
    ShowActionRefusal(done);
    return;
  }
  if (done.Won) {
    // One flight per currency the answer paid (the question and its group's bonus).
    for (int code : {ActivityRewardCode_Coins, ActivityRewardCode_Diamonds, ActivityRewardCode_Coupons,
                     ActivityRewardCode_Wood})
      if (GrantAmount(done.Granted, code) > 0) ShowRewardFlyIn(code, 10, 20);
    SetWidgetActive(child->Find("ImageRight"), true);
    RefreshAnswerUI();
    return;
  }
  // No refresh here: the question and its option order stay behind the popup, ready for a retry.
  InitAnswerFailedUI();
  SetWidgetActive(child->Find("ImageWrong"), true);
}

// When the popup cannot be made, AnswerFailedObject stays empty and the options keep taking
// presses.
void CAnswerUI::InitAnswerFailedUI() {
  AnswerFailedObject = InstantiateUI("GameAnswerfailed", "PromptUI");
  if (!AnswerFailedObject) return;
  CurAnswerFailedButton = AnswerFailedObject.Find("ImageBG/Button_Continue");
  CurNextAnswerButton = AnswerFailedObject.Find("ImageBG/ButtonBack");
  XPointEvent::AutoAddListener(CurAnswerFailedButton,
                               Guard([this](auto t, const auto& m, auto* d) { OnContinueEvent(t, m, d); }));
  XPointEvent::AutoAddListener(CurNextAnswerButton,
                               Guard([this](auto t, const auto& m, auto* d) { OnNextAnswerEvent(t, m, d); }));
}

void CAnswerUI::OnContinueEvent(GameEventTriggerType type, const std::any&, engine::ui::PointerEventData*) {
  if (type != GameEventTriggerType::PointerClick || !CurAnswerFailedButton.Get() || !Interactable(CurAnswerFailedButton))
    return;
  AudioManager::PlaySound(kClickSound);
  const bool started = CIntergrateADSDK::PlayRewardVideoAd(Guard([this](bool earned) { OnSueecssWatchAdEvent(earned); }));
  // An ad that did not start leaves the popup as it was.
  SetWidgetInteractable(CurAnswerFailedButton, !started);
  if (started) CIntergrateADSDK::ReportEvent(EventEnum_AnswerAd, 0);
}

void CAnswerUI::OnSueecssWatchAdEvent(bool SueecssState) {
  // Enabled before the result is checked, because an ad that earned nothing leaves the popup open
  // for another choice.
  SetWidgetInteractable(CurAnswerFailedButton, true);
  if (!SueecssState) return;
  quiz_.CurContinuousNum += 1;
  if (AnswerFailedObject) engine::World::Get().Destroy(AnswerFailedObject);
  // Emptying the handle lets OnAnswerEvent accept presses again. CurAnswerIndex is not changed and
  // nothing is redrawn, so the same question stays in the same order.
  AnswerFailedObject = {};
  CurAnswerFailedButton = {};
  CurNextAnswerButton = {};
}

void CAnswerUI::OnNextAnswerEvent(GameEventTriggerType type, const std::any&, engine::ui::PointerEventData*) {
  if (type != GameEventTriggerType::PointerClick || !CurNextAnswerButton.Get() || !Interactable(CurNextAnswerButton))
    return;
  // Turned off at once, so a repeated press fails the check above and cannot skip two questions.
  SetWidgetInteractable(CurNextAnswerButton, false);
  AudioManager::PlaySound(kClickSound);
  // A question given up may be told; one that can still be retried may not.
  if (CurQuetionData && !CurQuetionData->OptionsList.empty())
    CRollTextUI::Instance().AddVerticalRollText(
        TipsText(kRightAnswerTips, {std::any(CurQuetionData->OptionsList.front())}));
  // Comes after the right answer has been announced and before the refresh, which replaces
  // CurQuetionData with the next question.
  ExecuteQuizSkip(quiz_);
  if (AnswerFailedObject) engine::World::Get().Destroy(AnswerFailedObject);
  AnswerFailedObject = {};
  CurAnswerFailedButton = {};
  CurNextAnswerButton = {};
  RefreshAnswerUI();
}

void CAnswerUI::OnColseAnswerConfirmUIEvent(GameEventTriggerType type, const std::any&, engine::ui::PointerEventData*) {
  if (type != GameEventTriggerType::PointerClick) return;
  AudioManager::PlaySound(kClickSound);
  CloseUI();
}
