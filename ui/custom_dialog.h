// The three prompt boxes of the whole game: the two-button dialog (OK
// answers 1, Cancel 0), the one-button confirm box, and the wait box with
// an open count. Each is one object from its "ui.resource" template, built
// on first use and reused, shown in front under "PromptUI".
//
//   CCustomDialog::OpenCustomDialogUI("确定退出游戏吗？", [](std::any a) {
//     if (std::any_cast<int>(a) == 1) ...;
//   });
//   CCustomDialog::OpenCustomWaitUI(2001u);   // counted
//   CCustomDialog::CloseCustomWaitUI();       // hides when the count is back at 0
//
// Rules:
// - An opening answers true when the box is shown; false (nothing changed)
//   without the UI bundle, its template, the root point, or the tips row.
// - Opening a box that is shown replaces its texts and its callback.
// - Every dialog opening and every hide of the dialog ends its countdown, so
//   an old countdown never answers a newer dialog.
// - The dialog's callback runs before the dialog hides; a dialog the
//   callback opens again stays shown. The confirm box hides before its
//   callback runs.
// - The wait count never drops below 0.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/ui/pointer_event_data.h"
#include "ui/game_event_trigger_type.h"
#include "ui/ui_timers.h"

class CCustomDialog {
 public:
  using CallBackFunc = std::function<void(std::any pragma)>;

  static bool OpenCustomDialogUI(const std::string& contenttxt, CallBackFunc callbackfunc,
                                 const std::string& titletxt = "");
  static bool OpenCustomDialogWithTipsID(std::uint32_t tipsId, CallBackFunc callbackfunc);
  static bool OpenCustomDialogWithFormatParams(std::uint32_t tipsId, CallBackFunc callbackfunc,
                                               const std::vector<std::any>& args);
  static bool OpenCustomDialogWithTimer(std::uint32_t tipsId, std::uint32_t timersecond, CallBackFunc callbackfunc);

  static bool OpenCustomConfirmUI(std::uint32_t tipsId, CallBackFunc func);
  static bool OpenCustomConfirmUI(const std::string& contentstr, CallBackFunc func);
  static bool OpenCustomConfirmUIWithFormatParam(std::uint32_t tipsId, const std::vector<std::any>& values);
  static void CloseCustomConfirmUI();

  static bool OpenCustomWaitUI(const std::string& tipstext);
  static bool OpenCustomWaitUI(std::uint32_t tipsID);
  static bool OpenCustomWaitUI(std::uint32_t tipsID, const std::string& param);
  static void CloseCustomWaitUI();

  // The boxes' objects (null until built) and the open wait count.
  static engine::ObjectHandle CustomDialogObj();
  static engine::ObjectHandle CustomConfirmObj();
  static engine::ObjectHandle CustomWaitObj();
  static std::int32_t CustomWaitUICount();
  static bool IsDialogCountdownRunning();
  // Tests: forgets the boxes (a new world has destroyed them) and the state.
  static void Reset();

 private:
  static void OnDialogUIBtnClick(GameEventTriggerType type, const std::any& message,
                                 engine::ui::PointerEventData* data);
  static void CloseCustomConfirmUI(GameEventTriggerType type, const std::any& message,
                                   engine::ui::PointerEventData* data);
  static void DialogTimerCallback(float RemainTime);
  static bool ShowDialog(const std::string& title, const std::string& content, CallBackFunc callback);
  static void HideDialog();
  static void CancelDialogTimer();
  static bool ShowConfirm(const std::string& title, const std::string& content, CallBackFunc callback,
                          bool literal);
  static bool ShowWait(const std::string& text);
};
