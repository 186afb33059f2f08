/*
 * Shows the inbox as a list of threads, opens one letter over it and carries out the player's
 * reply. The list is filled on the first show and then follows the inbox through two listeners,
 * one for added threads and one for changes, while a callback on the thread updates its countdown.
 * What a thread shows depends on EmailState: -1 offers the replies, 0 counts down to a follow-up,
 * and 1 leaves just the answered letters. A reply goes through ExecuteLetterReply and ends either
 * in a redraw for the follow-up or in a reward popup and the closing of the letter.
 */
#include "activities/email_ui.h"

#include <algorithm>

#include "activities/activity_texts.h"
#include "data/audio_manager.h"
#include "core/game_common.h"
#include "core/game_constant.h"
#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "data/player_email_data.h"
#include "data/tips_text.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "simulation/activity_reward.h"
#include "simulation/letter_reply_action.h"
#include "ui/action_refusal.h"
#include "ui/custom_dialog.h"
#include "ui/game_ui_manager.h"
#include "ui/widget_access.h"
#include "ui/x_point_event.h"

namespace {

constexpr std::uint32_t kClickSound = 1000;
constexpr float kSlideSeconds = 0.3f;
// This path and the next start at the list's "View" child, while the two after them start at the
// root of the list or letter.
constexpr const char* kListParent = "MailView/Viewport/Content";
constexpr const char* kEmptyMark = "MailView/Image_Empety";
constexpr const char* kViewParent = "View/MailView/Viewport/Content";
constexpr const char* kCloseMark = "View/CloseMark";  // the list's and the letter's

// Payload of a reply button; option is the key of the reply in the row's ReplyDataDictionary.
// Having its own type lets OnReplyEvent reject other messages.
struct ReplyMessage {
  int option = 0;
};

// The result stays null unless the lookup sets it, so the caller has to check it.
const CEmailData* Row(std::int32_t id) {
  const CEmailData* row = nullptr;
  CGameDataMgr::Instance().EmailDataMgr.GetEmailData(id, row);
  return row;
}

// Every wait of the letters reads hours:minutes:seconds, so a minute's wait
// ("00:01:00") is never taken for the hour of a letter's reply time.
std::string TimeText(float seconds) {
  std::string text = GameCommon::FormatTime(seconds);
  // One colon means that the hours are absent: "05:09" becomes "00:05:09". Text with two colons
  // passes unchanged.
  if (std::count(text.begin(), text.end(), ':') == 1) text.insert(0, "00:");
  return text;
}

// Takes the handle by reference and empties it, so later tests see that the object is gone. An
// empty handle is accepted.
void Destroy(engine::ObjectHandle& h) {
  if (h) engine::World::Get().Destroy(h);
  h = {};
}

}  // namespace

// An empty path names the template's root. The list paths get "View/" in front here because InitUI
// looks them up from "View" instead of the root.
std::vector<TemplateChildPaths> CEmailUI::TemplatePaths() {
  return {
      {"MailPop",
       {"View", std::string("View/") + kListParent, std::string("View/") + kEmptyMark, "MailBG", kCloseMark}},
      {"MailInfo",
       {"", "Text_MailName", "Text_LastTime", "MailStatus/ReplyTime", "MailStatus/ReplyTime/Text",
        "MailStatus/Text_Status", "MailStatus/Image_Tanhao", "Image_Lock"}},
      {"MailContentPop", {"View/Title/Text", kViewParent, "MailBG", kCloseMark}},
      {"MailContentInfo", {"Text_MailName", "Text_NpcName", "Image_HeadIcon", "Text", "Panel_Time", "Panel_Time/Text"}},
      {"MailReply", {"", "Text_MailName", "Icon", "Status/Panel_Time", "Status/Panel_Time/Text", "Status/Text_End"}},
      {"Separator", {""}},
      {"MailContentED", {"Text_MailName", "Text_NpcName", "Image_HeadIcon", "Image_Reply/Text"}},
      {"MailReward", {"", "View", "View/Image_IconBG/Image_Icon", "View/Image_Count_Bg/Text_Count"}},
  };
}

void CEmailUI::InitUI() {
  if (!BuildFromTemplate("MailPop", "UI")) return;
  CurEmailUIView = RootMainUI.Find("View");
  CurEmailParentView = CurEmailUIView.Find(kListParent);
  if (engine::Object* view = CurEmailUIView.Get()) EmailUIY = view->transform().localPosition.y;
  RecordSlidePart(CurEmailUIView);
  RefreshEmptyMark();
  auto& progress = CPlayerController::GetInstance();
  // Registered before the list is built. A thread that arrives before the first ShowUI gets its
  // item here, and the loop in ShowUI then passes over it as a duplicate.
  KeepListener(progress.AddMailAddedAction(
      Guard([this](const std::shared_ptr<CPlayerEmailData>& thread) { AddEmailDataUI(thread); })));
  KeepListener(progress.AddMailChangedAction(Guard([this] { SyncWithInbox(); })));
}

void CEmailUI::ShowUI(bool activeState) {
  CBaseUI::ShowUI(activeState);
  if (!activeState || !RootMainUI) return;
  // The inbox is walked only once; on later shows the listeners have already kept the list up to
  // date.
  if (!bListBuilt) {
    bListBuilt = true;
    for (const auto& thread : CPlayerController::GetInstance().PlayerEmailDataList()) AddEmailDataUI(thread);
  }
  PlayOpenSlide(kSlideSeconds, engine::Ease::OutQuad, Guard([this] {
                  for (const char* closer : {"MailBG", kCloseMark})
                    XPointEvent::AutoAddListener(RootMainUI.Find(closer), Guard([this](auto t, const auto& m, auto* d) {
                                                   OnClickCloseEvent(t, m, d);
                                                 }));
                }));
}

void CEmailUI::CloseUI() {
  DestroyLetterView();
  // CurEmailUIView doubles as the open flag. Emptying it makes a second call stop here, before
  // another closing slide, and lets late inbox changes skip the empty mark.
  if (!CurEmailUIView) return;
  CurEmailUIView = {};
  PlayCloseSlide(kSlideSeconds);
}

void CEmailUI::DestoryUI() {
  // The letter was instantiated under "UI" rather than inside the list, so it is taken down on its
  // own.
  DestroyLetterView();
  // The inbox shares these threads and they can outlive the panel, so their countdown callbacks
  // are removed before the items are forgotten.
  for (auto& entry : CurEmailDataDictionary)
    if (auto thread = entry.thread.lock()) thread->WaitingForReplyRemainingTimeAction = nullptr;
  CurEmailDataDictionary.clear();
  CBaseUI::DestoryUI();
}

engine::ObjectHandle CEmailUI::ListItem(const CPlayerEmailData& thread) const {
  for (const auto& e : CurEmailDataDictionary)
    if (auto t = e.thread.lock(); t.get() == &thread) return e.item;
  return {};
}

// Matches by the thread's address, not by its content. The result points into
// CurEmailDataDictionary, so use it before entries are added or removed.
CEmailUI::Item* CEmailUI::FindItem(const CPlayerEmailData& thread) {
  for (auto& e : CurEmailDataDictionary)
    if (auto t = e.thread.lock(); t.get() == &thread) return &e;
  return nullptr;
}

void CEmailUI::RefreshEmptyMark() {
  SetWidgetActive(CurEmailUIView.Find(kEmptyMark), CPlayerController::GetInstance().PlayerEmailDataList().empty());
}

void CEmailUI::AddEmailDataUI(const std::shared_ptr<CPlayerEmailData>& thread) {
  // Rejects a thread that already has an item, which lets the listener and the first build both
  // offer the same one.
  if (!thread || !thread->CurEmailData || !CurEmailParentView || FindItem(*thread)) return;
  engine::ObjectHandle item = InstantiateUI("MailInfo", CurEmailParentView);
  if (!item) return;
  // Has to be stored before the refresh below, which finds the item through this entry.
  CurEmailDataDictionary.push_back({thread, item});
  // The click listener holds a weak reference, so a list item does not keep alive a thread the
  // inbox has dropped.
  std::weak_ptr<CPlayerEmailData> weak = thread;
  XPointEvent::AutoAddListener(
      item, Guard([this](auto t, const auto& m, auto* d) { OnEmailClickEvent(t, m, d); }), std::any(weak));
  thread->WaitingForReplyRemainingTimeAction =
      Guard([this](CPlayerEmailData& t, std::int32_t seconds) { RefreshCountdownTime(t, seconds); });
  RefreshEmaillDataUI(*thread);
  RefreshEmptyMark();
}

// Orders the items by state: -1 first, then 0, then 1. The sort is stable, so states 1, -1, 0, -1
// put the second item first, then the fourth, the third and the first. Only sibling positions
// change; the stored entries keep their order.
void CEmailUI::SortItems() {
  std::vector<std::pair<int, engine::ObjectHandle>> order;
  for (const auto& e : CurEmailDataDictionary)
    if (auto t = e.thread.lock(); t && e.item) order.emplace_back(t->EmailState(), e.item);
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < order.size(); ++i)
    if (engine::Object* o = order[i].second.Get()) o->SetSiblingIndex(static_cast<int>(i));
}

void CEmailUI::RefreshEmaillDataUI(const CPlayerEmailData& thread) {
  Item* entry = FindItem(thread);
  if (!entry || !entry->item || !thread.CurEmailData) return;
  SortItems();
  engine::ObjectHandle item = entry->item;
  const int state = thread.EmailState();
  const float left = thread.WaitingForReplyRemainingTime();
  SetWidgetText(item.Find("Text_MailName"), TipsText(3905, {std::any(thread.CurEmailData->Title)}));
  SetWidgetText(item.Find("Text_LastTime"), TimeText(left));
  // The remaining time appears only on an unanswered letter that still has time left; at 0 it is
  // hidden.
  SetWidgetActive(item.Find("Text_LastTime"), state == -1 && left > 0);
  SetWidgetActive(item.Find("MailStatus/ReplyTime"), state == 0);
  SetWidgetSprite(item.Find("Image_Lock"), state == -1 ? "xx_Lock_icon" : "xx_Open_icon");
  engine::ObjectHandle status = item.Find("MailStatus/Text_Status");
  if (state == -1) SetWidgetText(status, TipsText(3901));
  else if (state == 1) SetWidgetText(status, TipsText(3902));
  else {
    // State 0 has no status word, as the reply countdown takes its place.
    SetWidgetText(status, "");
    SetWidgetText(item.Find("MailStatus/ReplyTime/Text"), TimeText(left));
  }
  // Three colours are needed because state -1, 0 or 1 becomes index 0, 1 or 2. With a shorter list
  // the item keeps its colour; the clamp holds any other state inside the range.
  if (const GameConstant* tuning = GameConstant::GetInstance(); tuning && tuning->MailColorDataList.size() > 2)
    if (auto* image = item.GetComponent<engine::ui::Image>())
      image->color = tuning->MailColorDataList[static_cast<std::size_t>(std::clamp(state + 1, 0, 2))].color;
  SetWidgetActive(item.Find("MailStatus/Image_Tanhao"), state == -1);
}

void CEmailUI::RefreshCountdownTime(const CPlayerEmailData& EmailData, std::int32_t Time) {
  if (Item* entry = FindItem(EmailData); entry && entry->item) {
    // Picks the same text widget that RefreshEmaillDataUI shows for the state. A tick only
    // rewrites the time and does not sort the list again.
    const char* path = EmailData.EmailState() == 0 ? "MailStatus/ReplyTime/Text" : "Text_LastTime";
    SetWidgetText(entry->item.Find(path), TimeText(static_cast<float>(Time)));
  }
  // The arrival of a follow-up and the expiry of a letter reach the screen
  // through the inbox's change listener once the countdown has applied them.
  auto shown = SelectedThread();
  // The open letter has its own countdown, updated only if it shows this very thread and is
  // waiting for a follow-up.
  if (shown.get() == &EmailData && CurMailContentInfo && EmailData.EmailState() == 0)
    SetWidgetText(CurMailContentInfo.Find("Panel_Time/Text"),
                  TipsText(3900, {std::any(TimeText(static_cast<float>(Time)))}));
}

// Drops the thread's item, if it has one. Both the inbox sync and a finished reply come through
// here, and a second call for the same thread finds no entry.
void CEmailUI::RemovePlayerMailDataUI(const CPlayerEmailData& thread) {
  auto it = std::find_if(CurEmailDataDictionary.begin(), CurEmailDataDictionary.end(),
                         [&](const Item& e) { return e.thread.lock().get() == &thread; });
  if (it != CurEmailDataDictionary.end()) {
    Destroy(it->item);
    CurEmailDataDictionary.erase(it);
  }
  // A thread still at -1 was removed without an answer while the player had it open. The dialog
  // says so, and confirming it closes the letter if that is still open.
  if (SelectedThread().get() == &thread && thread.EmailState() == -1)
    CCustomDialog::OpenCustomConfirmUI(3904, Guard([this](std::any) {
                                         if (CurEmailContentView)
                                           OnEmailContentCloseEvent(GameEventTriggerType::PointerClick, {}, nullptr);
                                       }));
  if (CurEmailUIView) RefreshEmptyMark();
}

void CEmailUI::SyncWithInbox() {
  const auto& inbox = CPlayerController::GetInstance().PlayerEmailDataList();
  // Collected first because RemovePlayerMailDataUI erases from the dictionary being walked here.
  // The shared pointers also keep the threads alive until their removal is done.
  std::vector<std::shared_ptr<CPlayerEmailData>> gone;
  for (const auto& e : CurEmailDataDictionary) {
    auto t = e.thread.lock();
    if (!t) continue;
    if (std::find(inbox.begin(), inbox.end(), t) == inbox.end()) gone.push_back(t);
  }
  // Threads whose weak reference died are simply forgotten.
  CurEmailDataDictionary.erase(std::remove_if(CurEmailDataDictionary.begin(), CurEmailDataDictionary.end(),
                                              [](const Item& e) {
                                                if (!e.thread.expired()) return false;
                                                // The predicate sees a const entry, while Destroy
                                                // empties its argument, so it works on a copy of the
                                                // handle.
                                                engine::ObjectHandle h = e.item;
                                                Destroy(h);
                                                return true;
                                              }),
                               CurEmailDataDictionary.end());
  for (const auto& t : gone) RemovePlayerMailDataUI(*t);
  for (const auto& t : inbox)
    if (FindItem(*t)) RefreshEmaillDataUI(*t);
  if (auto shown = SelectedThread(); shown && CurEmailContentView) RefreshMailContentInfoUI(shown.get());
  if (CurEmailUIView) RefreshEmptyMark();
}

void CEmailUI::OnEmailClickEvent(GameEventTriggerType type, const std::any& message, engine::ui::PointerEventData*) {
  // An open letter blocks the list, so there is at most one letter view at a time.
  if (type != GameEventTriggerType::PointerClick || CurEmailContentView) return;
  const auto* weak = std::any_cast<std::weak_ptr<CPlayerEmailData>>(&message);
  auto thread = weak ? weak->lock() : nullptr;
  if (!thread) return;
  CurSelectPlayerEmailData = thread;
  if (!thread->CurEmailData) return;
  CurEmailContentView = InstantiateUI("MailContentPop", "UI");
  if (!CurEmailContentView) return;
  SetWidgetText(CurEmailContentView.Find("View/Title/Text"), thread->CurEmailData->Title);
  RefreshMailContentInfoUI(thread.get());
  for (const char* closer : {"MailBG", kCloseMark})
    XPointEvent::AutoAddListener(CurEmailContentView.Find(closer),
                                 Guard([this](auto t, const auto& m, auto* d) { OnEmailContentCloseEvent(t, m, d); }));
  // The letter covers the list: only its own close mark shows.
  SetWidgetActive(RootMainUI.Find(kCloseMark), false);
  AudioManager::PlaySound(kClickSound);
}

// Reuses the block at index and makes new ones until the pool reaches it: with two blocks, index 1
// returns the second and index 2 makes a third. An empty handle means that the template could not
// be made, and callers stop their loop on it.
engine::ObjectHandle CEmailUI::PooledBlock(std::vector<engine::ObjectHandle>& pool, std::size_t index,
                                           const char* tmpl) {
  while (pool.size() <= index) {
    engine::ObjectHandle made = InstantiateUI(tmpl, CurEmailContentView.Find(kViewParent));
    if (!made) return {};
    pool.push_back(made);
  }
  SetWidgetActive(pool[index], true);
  return pool[index];
}

// Redraws the open letter in place and can be called repeatedly. From top to bottom come the
// current letter, its replies, the separator and the answered letters; blocks not needed this time
// are hidden rather than destroyed.
void CEmailUI::RefreshMailContentInfoUI(const CPlayerEmailData* thread) {
  if (!thread || !CurEmailContentView || !thread->CurEmailData) return;
  const CEmailData& row = *thread->CurEmailData;
  const engine::ObjectHandle parent = CurEmailContentView.Find(kViewParent);
  const int state = thread->EmailState();
  int place = 0;
  // Gives the block the next sibling position. Reused blocks keep their old places otherwise, so
  // the order of these calls is the order on screen.
  auto placeNext = [&place](engine::ObjectHandle h) {
    if (engine::Object* o = h.Get()) o->SetSiblingIndex(place++);
  };
  std::size_t replies = 0;
  if (state == -1 || state == 0) {
    if (!CurMailContentInfo) CurMailContentInfo = InstantiateUI("MailContentInfo", parent);
    engine::ObjectHandle info = CurMailContentInfo;
    SetWidgetActive(info, true);
    placeNext(info);
    SetWidgetText(info.Find("Text_MailName"), TipsText(static_cast<std::uint32_t>(row.ContentID)));
    SetWidgetActive(info.Find("Text_MailName"), state == -1);
    SetWidgetText(info.Find("Text_NpcName"), row.Name);
    SetWidgetSprite(info.Find("Image_HeadIcon"), row.Icon);
    SetWidgetActive(info.Find("Text"), state == 0);
    SetWidgetActive(info.Find("Panel_Time"), state == 0);
    if (state == -1) {
      // In a reply, element 0 is the text id, 2 the wait in seconds and 3 the name of the icon
      // sprite. A wait of 60 reads "00:01:00", while 0 shows the end mark instead of a time.
      for (const auto& [option, reply] : row.ReplyDataDictionary) {
        engine::ObjectHandle item = PooledBlock(CurReplayObjectList, replies++, "MailReply");
        if (!item) break;
        placeNext(item);
        SetWidgetText(item.Find("Text_MailName"), TipsText(static_cast<std::uint32_t>(reply[0])));
        SetWidgetSprite(item.Find("Icon"), std::to_string(reply[3]));
        SetWidgetActive(item.Find("Status/Panel_Time"), reply[2] != 0);
        SetWidgetActive(item.Find("Status/Text_End"), reply[2] == 0);
        if (reply[2] > 0)
          SetWidgetText(item.Find("Status/Panel_Time/Text"),
                        TipsText(3900, {std::any(TimeText(static_cast<float>(reply[2])))}));
        XPointEvent::AutoAddListener(item, Guard([this](auto t, const auto& m, auto* d) { OnReplyEvent(t, m, d); }),
                                     std::any(ReplyMessage{option}));
      }
    } else {
      SetWidgetText(info.Find("Panel_Time/Text"),
                    TipsText(3900, {std::any(TimeText(thread->WaitingForReplyRemainingTime()))}));
    }
  } else {
    SetWidgetActive(CurMailContentInfo, false);
  }
  // Hides leftovers of an earlier draw: with three blocks in the pool and two replies, the third
  // goes dark. In states 0 and 1 replies is 0, so all of them do.
  for (std::size_t i = replies; i < CurReplayObjectList.size(); ++i) SetWidgetActive(CurReplayObjectList[i], false);

  std::size_t shown = 0;
  if (!thread->FinishIDList.empty()) {
    // Needs a current letter to separate from, so a thread opened when already finished gets no
    // separator.
    if (CurMailContentInfo && !CurSeparatorObject) CurSeparatorObject = InstantiateUI("Separator", parent);
    if (CurSeparatorObject) {
      SetWidgetActive(CurSeparatorObject, state != 1);
      placeNext(CurSeparatorObject);
    }
    // Walks from the last entry to the first. An entry packs the letter's row id and the chosen
    // option into one number: 1023 is row 102 with option 3, so an option has to fit in one digit.
    for (auto it = thread->FinishIDList.rbegin(); it != thread->FinishIDList.rend(); ++it) {
      const CEmailData* answered = Row(*it / 10);
      // An unknown row is skipped before it takes a block, leaving no gap in the pool.
      if (!answered) continue;
      engine::ObjectHandle item = PooledBlock(CurFinishObjectList, shown++, "MailContentED");
      if (!item) break;
      placeNext(item);
      SetWidgetText(item.Find("Text_MailName"), TipsText(static_cast<std::uint32_t>(answered->ContentID)));
      SetWidgetText(item.Find("Text_NpcName"), answered->Name);
      SetWidgetSprite(item.Find("Image_HeadIcon"), answered->Icon);
      auto reply = answered->ReplyDataDictionary.find(*it % 10);
      SetWidgetText(item.Find("Image_Reply/Text"),
                    reply != answered->ReplyDataDictionary.end() ? TipsText(static_cast<std::uint32_t>(reply->second[0]))
                                                                : std::string());
    }
  }
  for (std::size_t i = shown; i < CurFinishObjectList.size(); ++i) SetWidgetActive(CurFinishObjectList[i], false);
}

void CEmailUI::OnReplyEvent(GameEventTriggerType type, const std::any& message, engine::ui::PointerEventData*) {
  if (type != GameEventTriggerType::PointerClick) return;
  const auto* reply = std::any_cast<ReplyMessage>(&message);
  // This local shared pointer keeps the thread alive to the end, even when the reply removes it
  // from the inbox.
  auto thread = SelectedThread();
  if (!reply || !thread || !CurEmailContentView) return;
  // All choices disappear before the reply is carried out, so a second one cannot be pressed. A
  // refusal redraws the letter and brings back those that still apply.
  for (engine::ObjectHandle item : CurReplayObjectList) SetWidgetActive(item, false);
  const CActionResult done = ExecuteLetterReply(thread, reply->option);
  if (!done.Allowed()) {
    // Expired, already answered or not saved: show the thread as it is.
    ShowActionRefusal(done);
    RefreshMailContentInfoUI(thread.get());
    return;
  }
  // A nonzero Row means the thread goes on, so the item and letter are redrawn and the view stays
  // open. Zero ends it with the reward below.
  if (done.Row != 0) {
    RefreshEmaillDataUI(*thread);
    RefreshMailContentInfoUI(thread.get());
    AudioManager::PlaySound(kClickSound);
    return;
  }
  ReceiveAward(CActivityReward{done.Kind, GrantAmount(done.Granted, done.Kind)});
  // A conditional thread keeps its item in the list after the end; other threads lose theirs.
  if (!CPlayerController::IsConditionalThread(*thread)) RemovePlayerMailDataUI(*thread);
  else RefreshEmaillDataUI(*thread);
  // The click type is passed so that the handler accepts the call. If the letter is already
  // closed, it does nothing.
  OnEmailContentCloseEvent(GameEventTriggerType::PointerClick, {}, nullptr);
}

void CEmailUI::OnEmailContentCloseEvent(GameEventTriggerType type, const std::any&, engine::ui::PointerEventData*) {
  if (type != GameEventTriggerType::PointerClick || !CurEmailContentView) return;
  // The letter held back behind a finished thread was released when it
  // finished (the reply action), so closing releases nothing more.
  DestroyLetterView();
  AudioManager::PlaySound(kClickSound);
}

// Also runs when no letter is open, as on closing the list; the list's close mark is touched only
// if a letter had hidden it.
void CEmailUI::DestroyLetterView() {
  if (CurEmailContentView) SetWidgetActive(RootMainUI.Find(kCloseMark), true);
  Destroy(CurEmailContentView);
  // The blocks are children of the letter and go with it, so their handles only need dropping.
  // Keeping the pools would hand dead handles to the next letter.
  CurMailContentInfo = {};
  CurSeparatorObject = {};
  CurSelectPlayerEmailData.reset();
  CurReplayObjectList.clear();
  CurFinishObjectList.clear();
}

void CEmailUI::OnClickCloseEvent(GameEventTriggerType type, const std::any&, engine::ui::PointerEventData*) {
  if (type != GameEventTriggerType::PointerClick) return;
  CloseUI();
  AudioManager::PlaySound(kClickSound);
}

// Displays a reward and pays nothing. Codes other than the four listed, including 0 for no reward,
// open no popup.
void CEmailUI::ReceiveAward(const CActivityReward& reward) {
  if (reward.Type != ActivityRewardCode_Coins && reward.Type != ActivityRewardCode_Diamonds &&
      reward.Type != ActivityRewardCode_Coupons && reward.Type != ActivityRewardCode_Wood)
    return;
  // Placed under "PromptUI" because OnReplyEvent closes the letter right after this call.
  engine::ObjectHandle popup = InstantiateUI("MailReward", "PromptUI");
  if (!popup) return;
  SetWidgetSprite(popup.Find("View/Image_IconBG/Image_Icon"), RewardIconName(reward.Type));
  SetWidgetText(popup.Find("View/Image_Count_Bg/Text_Count"), GameCommon::MoneyConvertUnitToText(reward.Amount));
  engine::ObjectHandle view = popup.Find("View");
  if (engine::Object* v = view.Get()) {
    // Starts at zero so the popup grows to full size in 0.6 seconds, while the rotation below
    // makes two full turns in the same time.
    v->transform().localScale = glm::vec3(0.0f);
    engine::Tweens::Scale(view, 1.0f, 0.6f);
  }
  AudioManager::PlaySound(kClickSound);
  const int code = reward.Type;
  // Captures only the handle and the code, not the panel, so the popup still works after the panel
  // is gone.
  auto arm = [popup, code] {
    // The first touch of any kind closes it, once.
    auto done = std::make_shared<bool>(false);
    XPointEvent::AutoAddListener(popup, [popup, code, done](GameEventTriggerType, const std::any&,
                                                            engine::ui::PointerEventData*) {
      if (*done) return;
      *done = true;
      ShowRewardFlyIn(code, 30, 50);
      // The captured handle is const inside the lambda and Destroy empties what it gets, hence the
      // copy.
      engine::ObjectHandle h = popup;
      Destroy(h);
    });
  };
  // Touches count only once the turn has finished; without a view there is nothing to animate, and
  // the listener is added at once.
  if (view) engine::Tweens::LocalRotate(view, glm::vec3(0.0f, 720.0f, 0.0f), 0.6f).OnComplete(arm);
  else arm();
}
