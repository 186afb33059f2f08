/*
 * Runs three prompt boxes on the persistent canvas: a two-button dialog with an optional
 * countdown, a one-button confirm box and a wait box. An open call takes its text from the tips
 * data or the caller, gets its box built, fills it in and brings it to the front. All state sits
 * in one shared record, so the dialog and the confirm box hold one callback each, and opening
 * either again replaces it. The dialog runs its callback before hiding, the confirm box after.
 */
#include "ui/custom_dialog.h"

#include <cmath>

#include "engine/log/log.h"
#include "engine/scene/world.h"
#include "data/tips_data_mgr.h"
#include "ui/dialog_tips.h"
#include "ui/prompt_box.h"
#include "ui/ui_canvas.h"
#include "ui/x_point_event.h"

namespace {

constexpr const char* kTitle = "ImageBG/TextTop";
constexpr const char* kContent = "ImageBG/ImageBG_01/TextContent";
constexpr const char* kOk = "ImageBG/ButtonOk";
constexpr const char* kCancel = "ImageBG/ButtonCancel";

// Hiding a box only deactivates it, so its handle and callback stay here until the next opening or
// Reset.
struct DialogState {
  engine::ObjectHandle CustomDialogObj;
  CCustomDialog::CallBackFunc DialogFuncCallBack;
  UITimerId DialogTimer;
  // The tips text before formatting; each countdown tick formats it anew with the seconds left.
  std::string DialogTipsDataString;
  engine::ObjectHandle CustomConfirmObj;
  CCustomDialog::CallBackFunc ConfirmFuncCallBack;
  engine::ObjectHandle CustomWaitObj;
  std::int32_t CustomWaitUICount = 0;
  // Counts dialog openings, so an answer can tell whether its callback
  // opened the dialog again.
  std::uint64_t dialogOpenings = 0;
};

DialogState& D() {
  static DialogState s;
  return s;
}

engine::ObjectHandle PromptRoot(const std::string& what) {
  engine::ObjectHandle p = FindUIRootPoint("PromptUI");
  if (!p) engine::Log::Error(what + ": root point PromptUI of Canvas_AlwaysUI is missing");
  return p;
}

void Listen(engine::ObjectHandle box, const char* path, XPointEvent::CallBack cb, std::any message) {
  engine::ObjectHandle button = box.Find(path);
  // A missing button is logged and skipped: the box still opens, but without that answer.
  if (!button) {
    const engine::Object* o = box.Get();
    engine::Log::Error((o ? o->name() : std::string("a gone dialog")) + ": no button at '" + std::string(path) + "'");
    return;
  }
  XPointEvent::AutoAddListener(button, std::move(cb), std::move(message));
}

void Show(engine::ObjectHandle box, engine::ObjectHandle parent, const std::string& what) {
  if (AttachInFront(box, parent, what)) box.SetActive(true);
}

}  // namespace

engine::ObjectHandle CCustomDialog::CustomDialogObj() { return D().CustomDialogObj; }
engine::ObjectHandle CCustomDialog::CustomConfirmObj() { return D().CustomConfirmObj; }
engine::ObjectHandle CCustomDialog::CustomWaitObj() { return D().CustomWaitObj; }
std::int32_t CCustomDialog::CustomWaitUICount() { return D().CustomWaitUICount; }
bool CCustomDialog::IsDialogCountdownRunning() { return IsUITimerActive(D().DialogTimer); }

void CCustomDialog::Reset() {
  // Must come before the state is replaced, since the timer id is lost with it and the countdown
  // could no longer be cancelled.
  CancelUITimer(D().DialogTimer);
  D() = DialogState{};
}

// --- dialog ------------------------------------------------------------------

void CCustomDialog::CancelDialogTimer() {
  CancelUITimer(D().DialogTimer);
  D().DialogTimer = {};
}

// Hides without running the callback. The countdown stops too, so a hidden dialog cannot answer
// later.
void CCustomDialog::HideDialog() {
  if (engine::Object* o = D().CustomDialogObj.Get()) o->SetActive(false);
  CancelDialogTimer();
}

bool CCustomDialog::ShowDialog(const std::string& title, const std::string& content, CallBackFunc callback) {
  auto& d = D();
  // Box and root point are both checked before the callback or countdown is touched, so a failed
  // opening leaves those of the earlier dialog in place.
  if (!BuildPromptBox(d.CustomDialogObj, "Tips_Dialog")) return false;
  engine::ObjectHandle prompt = PromptRoot("Tips_Dialog");
  if (!prompt) return false;
  // A dialog opened over a counting one must not inherit its timeout.
  CancelDialogTimer();
  ++d.dialogOpenings;
  d.DialogFuncCallBack = std::move(callback);
  SetChildText(d.CustomDialogObj, kTitle, title);
  SetChildText(d.CustomDialogObj, kContent, content);
  // The message is what the callback receives: 1 for OK, 0 for cancel. A countdown that runs out
  // also answers 0.
  Listen(d.CustomDialogObj, kOk, &CCustomDialog::OnDialogUIBtnClick, std::any(1));
  Listen(d.CustomDialogObj, kCancel, &CCustomDialog::OnDialogUIBtnClick, std::any(0));
  Show(d.CustomDialogObj, prompt, "Tips_Dialog");
  return true;
}

bool CCustomDialog::OpenCustomDialogUI(const std::string& contenttxt, CallBackFunc callbackfunc,
                                       const std::string& titletxt) {
  // An empty title falls back to the default one.
  return ShowDialog(titletxt.empty() ? "提示" : titletxt, contenttxt, std::move(callbackfunc));
}

bool CCustomDialog::OpenCustomDialogWithTipsID(std::uint32_t tipsId, CallBackFunc callbackfunc) {
  auto tips = DialogTipsText(tipsId);
  if (!tips) return false;
  return ShowDialog(tips->first, tips->second, std::move(callbackfunc));
}

bool CCustomDialog::OpenCustomDialogWithFormatParams(std::uint32_t tipsId, CallBackFunc callbackfunc,
                                                     const std::vector<std::any>& args) {
  auto tips = DialogTipsText(tipsId);
  if (!tips) return false;
  return ShowDialog(tips->first, CTipsDataMgr::FormatText(tips->second, args), std::move(callbackfunc));
}

bool CCustomDialog::OpenCustomDialogWithTimer(std::uint32_t tipsId, std::uint32_t timersecond,
                                              CallBackFunc callbackfunc) {
  auto tips = DialogTipsText(tipsId);
  if (!tips) return false;
  // Shows the full number of seconds first, before any tick. The timer starts only after this
  // call, because ShowDialog cancels the running one.
  if (!ShowDialog(tips->first, CTipsDataMgr::FormatText(tips->second, {std::any(timersecond)}), std::move(callbackfunc)))
    return false;
  // Must be the raw text: the formatted one has lost the placeholder that later ticks fill in.
  D().DialogTipsDataString = tips->second;
  D().DialogTimer = StartUICountdownTimer(static_cast<float>(timersecond), &CCustomDialog::DialogTimerCallback);
  return true;
}

void CCustomDialog::DialogTimerCallback(float RemainTime) {
  auto& d = D();
  // Above one second a tick only rewrites the text; at 1.0 or less the dialog ends as if
  // cancelled, so the displayed count does not reach 0.
  if (RemainTime > 1.0f) {
    // Halves go to the even number.
    const auto shown = static_cast<long long>(std::nearbyint(RemainTime));
    SetChildText(d.CustomDialogObj, kContent, CTipsDataMgr::FormatText(d.DialogTipsDataString, {std::any(shown)}));
    return;
  }
  const std::uint64_t opening = d.dialogOpenings;
  // A copy, because the callback may open the dialog again and so replace the stored function
  // while it is still running.
  auto cb = d.DialogFuncCallBack;
  // Stopped before the callback runs, so a new countdown started by the callback is not the one
  // cancelled here.
  CancelDialogTimer();
  if (cb) cb(std::any(0));
  if (D().dialogOpenings == opening) HideDialog();
}

void CCustomDialog::OnDialogUIBtnClick(GameEventTriggerType type, const std::any& message,
                                       engine::ui::PointerEventData*) {
  // The listener also gets other pointer events; only a click is an answer.
  if (type != GameEventTriggerType::PointerClick) return;
  // If the count is 3 here and the callback opens the dialog again, it becomes 4, the check below
  // fails and the new dialog stays up. With no new opening both are 3 and the dialog is hidden.
  const std::uint64_t opening = D().dialogOpenings;
  auto cb = D().DialogFuncCallBack;
  if (cb) cb(message);
  // A callback that opened the dialog again keeps it (and its countdown).
  if (D().dialogOpenings == opening) HideDialog();
}

// --- confirm box -------------------------------------------------------------

bool CCustomDialog::ShowConfirm(const std::string& title, const std::string& content, CallBackFunc callback,
                                bool literal) {
  auto& d = D();
  if (!BuildPromptBox(d.CustomConfirmObj, "Tips_Confirm")) return false;
  // A literal box hangs directly under the canvas, a tips box under PromptUI. The parent is
  // checked before the callback is replaced, so a failure keeps the earlier callback.
  engine::ObjectHandle parent = literal ? FindUIRootPoint("") : PromptRoot("Tips_Confirm");
  if (!parent) {
    // PromptRoot logs its own miss; the direct lookup needs its message here.
    if (literal) engine::Log::Error("Tips_Confirm: Canvas_AlwaysUI is missing");
    return false;
  }
  d.ConfirmFuncCallBack = std::move(callback);
  SetChildText(d.CustomConfirmObj, kTitle, title);
  SetChildText(d.CustomConfirmObj, kContent, content);
  if (literal) SetChildText(d.CustomConfirmObj, "ImageBG/ButtonOk/Text", "知道了");
  // The lambda picks the overload that takes an event; the bare name of the overloaded function
  // could not be converted to a callback.
  XPointEvent::CallBack ok = [](GameEventTriggerType t, const std::any& m, engine::ui::PointerEventData* e) {
    CCustomDialog::CloseCustomConfirmUI(t, m, e);
  };
  Listen(d.CustomConfirmObj, kOk, ok, std::any());
  // The literal box stands in front of everything under the canvas.
  Show(d.CustomConfirmObj, parent, "Tips_Confirm");
  return true;
}

bool CCustomDialog::OpenCustomConfirmUI(std::uint32_t tipsId, CallBackFunc func) {
  if (!BuildPromptBox(D().CustomConfirmObj, "Tips_Confirm")) return false;
  auto tips = DialogTipsText(tipsId);
  if (!tips) return false;
  return ShowConfirm(tips->first, tips->second, std::move(func), false);
}

bool CCustomDialog::OpenCustomConfirmUI(const std::string& contentstr, CallBackFunc func) {
  // Text given directly takes a fixed title and the literal form of the box.
  return ShowConfirm("游戏温馨提示", contentstr, std::move(func), true);
}

bool CCustomDialog::OpenCustomConfirmUIWithFormatParam(std::uint32_t tipsId, const std::vector<std::any>& values) {
  if (!BuildPromptBox(D().CustomConfirmObj, "Tips_Confirm")) return false;
  auto tips = DialogTipsText(tipsId);
  if (!tips) return false;
  // This variant has no callback, and passing null clears the one left by an earlier box.
  return ShowConfirm(tips->first, CTipsDataMgr::FormatText(tips->second, values), nullptr, false);
}

// Closing from code: hides the box without running the callback.
void CCustomDialog::CloseCustomConfirmUI() {
  if (engine::Object* o = D().CustomConfirmObj.Get()) o->SetActive(false);
}

void CCustomDialog::CloseCustomConfirmUI(GameEventTriggerType type, const std::any& message,
                                         engine::ui::PointerEventData*) {
  if (type != GameEventTriggerType::PointerClick) return;
  engine::Object* o = D().CustomConfirmObj.Get();
  if (!o) return;
  // Hidden before the callback runs, so a callback that opens the confirm box again leaves it
  // visible and no opening count is needed.
  o->SetActive(false);
  // Copied for the same reason as in the dialog: a new opening replaces the stored function.
  auto cb = D().ConfirmFuncCallBack;
  if (cb) cb(message);
}

// --- wait box ----------------------------------------------------------------

bool CCustomDialog::ShowWait(const std::string& text) {
  auto& d = D();
  if (!BuildPromptBox(d.CustomWaitObj, "Tips_Waiting")) return false;
  engine::ObjectHandle prompt = PromptRoot("Tips_Waiting");
  if (!prompt) return false;
  SetChildText(d.CustomWaitObj, "Text", text);
  Show(d.CustomWaitObj, prompt, "Tips_Waiting");
  return true;
}

// Not counted: with no counted opening pending, the first close hides the box.
bool CCustomDialog::OpenCustomWaitUI(const std::string& tipstext) { return ShowWait(tipstext); }

bool CCustomDialog::OpenCustomWaitUI(std::uint32_t tipsID) {
  auto tips = DialogTipsText(tipsID);
  // The count rises only once the box is showing, so a failed opening must not be paired with a
  // close.
  if (!tips || !ShowWait(tips->second)) return false;
  ++D().CustomWaitUICount;
  return true;
}

bool CCustomDialog::OpenCustomWaitUI(std::uint32_t tipsID, const std::string& param) {
  auto tips = DialogTipsText(tipsID);
  if (!tips || !ShowWait(CTipsDataMgr::FormatText(tips->second, {std::any(param)}))) return false;
  ++D().CustomWaitUICount;
  return true;
}

void CCustomDialog::CloseCustomWaitUI() {
  auto& d = D();
  engine::Object* o = d.CustomWaitObj.Get();
  if (!o) return;
  // Two openings by id give 2: the first close leaves 1 and the box stays, the second gives 0 and
  // hides it. The check keeps the count from going below zero when a plain text opening is closed.
  if (d.CustomWaitUICount > 0) --d.CustomWaitUICount;
  if (d.CustomWaitUICount == 0) o->SetActive(false);
}
