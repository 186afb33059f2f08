// The quiz: template "GameAnswer" under "UI" ("BG" slides in), and the
// popup of a wrong answer "GameAnswerfailed" under "PromptUI". The player
// answers the questions in table order; the options show in a random order.
// A right answer pays at once and moves on; a wrong one offers a rewarded ad
// to try the same question again, or the next question (the group starts
// again). Questions past what the player's stars open show the star lock and
// take no answer.
//
//   CGameUIManager::GetInstance().GetGameUIObject(GameUIEnum::AnswerUI)->ShowUI(true);
//
// Rules: the panel is made at each opening and destroyed at each close
// (no closing slide); the revenue R of coin rewards is the one when it was
// made. The counters are the quiz actions' (quiz_answer_action.h). An ad
// result after the close changes nothing. Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "simulation/quiz_answer_action.h"
#include "ui/base_ui.h"
#include "ui/game_event_trigger_type.h"
#include "ui/template_paths.h"

struct CQuestionData;
namespace engine::ui {
struct PointerEventData;
}

class CAnswerUI : public CBaseUI {
 public:
  CAnswerUI();

  void InitUI() override;
  void ShowUI(bool activeState) override;
  void CloseUI() override;
  void DestoryUI() override;

  void RefreshAnswerUI();
  void OnAnswerEvent(GameEventTriggerType type, const std::any& message, engine::ui::PointerEventData* data);
  void InitAnswerFailedUI();
  void OnContinueEvent(GameEventTriggerType type, const std::any& message, engine::ui::PointerEventData* data);
  void OnSueecssWatchAdEvent(bool SueecssState);
  void OnNextAnswerEvent(GameEventTriggerType type, const std::any& message, engine::ui::PointerEventData* data);
  void OnColseAnswerConfirmUIEvent(GameEventTriggerType type, const std::any& message,
                                   engine::ui::PointerEventData* data);

  const CQuizProgress& Progress() const { return quiz_; }
  int CurMaxAnswerIndex() const { return CurMaxAnswerIndex_; }
  bool QuestionLocked() const { return bLocked; }
  engine::ObjectHandle FailedPopup() const { return AnswerFailedObject; }

  static std::vector<TemplateChildPaths> TemplatePaths();

 private:
  engine::ObjectHandle BGChild(const std::string& path) const;
  void ShowRewardPreview(const CActivityReward& reward, const char* iconPath, const char* amountPath, bool hideWhenNone);

  float CurAnswerUIY = 0;
  CQuizProgress quiz_;
  int CurMaxAnswerIndex_ = 0;
  std::int64_t CurOfflineGameRevenue = 0;
  bool bLocked = false;
  engine::ObjectHandle CurBackgroundTransform;
  engine::ObjectHandle CurAnswerFailedButton;
  engine::ObjectHandle CurNextAnswerButton;
  engine::ObjectHandle AnswerFailedObject;
  const CQuestionData* CurQuetionData = nullptr;

  // The option draws; tests script them. Returns an integer in [0, n).
  std::function<int(int n)> OptionRandom;
};
