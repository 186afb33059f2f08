// The citizen letters: template "MailPop" under "UI". A list of the inbox's
// threads ("MailInfo" items, unanswered first), a letter view
// ("MailContentPop") with the current letter, its reply options or the wait
// for the follow-up, and the letters answered so far; a reply goes through
// the reply action, and the end of an exchange shows the reward popup
// ("MailReward" under "PromptUI") of the reward credited with it.
//
//   CGameUIManager::GetInstance().GetGameUIObject(GameUIEnum::EmailUI)->ShowUI(true);
//
// Rules: the screen follows the inbox through the progress controller's
// listeners (a letter arriving, any change), so it never holds a thread the
// inbox dropped; each thread's countdown writes its time texts while the
// screen lives and nothing after. The reward popup outlives the screen and
// closes at its first touch. Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/handle.h"
#include "ui/base_ui.h"
#include "ui/game_event_trigger_type.h"
#include "ui/template_paths.h"

class CPlayerEmailData;
struct CActivityReward;
namespace engine::ui {
struct PointerEventData;
}

class CEmailUI : public CBaseUI {
 public:
  CEmailUI() : CBaseUI(GameUIEnum::EmailUI) {}

  void InitUI() override;
  void ShowUI(bool activeState) override;
  void CloseUI() override;
  void DestoryUI() override;

  void AddEmailDataUI(const std::shared_ptr<CPlayerEmailData>& thread);
  void RefreshEmaillDataUI(const CPlayerEmailData& thread);
  void RefreshCountdownTime(const CPlayerEmailData& EmailData, std::int32_t Time);
  void RemovePlayerMailDataUI(const CPlayerEmailData& thread);
  void RefreshMailContentInfoUI(const CPlayerEmailData* thread);
  // The popup of a reward that was credited with the reply.
  static void ReceiveAward(const CActivityReward& reward);

  void OnEmailClickEvent(GameEventTriggerType type, const std::any& message, engine::ui::PointerEventData* data);
  void OnEmailContentCloseEvent(GameEventTriggerType type, const std::any& message, engine::ui::PointerEventData* data);
  void OnClickCloseEvent(GameEventTriggerType type, const std::any& message, engine::ui::PointerEventData* data);
  void OnReplyEvent(GameEventTriggerType type, const std::any& message, engine::ui::PointerEventData* data);

  bool HasLetterView() const { return static_cast<bool>(CurEmailContentView); }
  engine::ObjectHandle LetterView() const { return CurEmailContentView; }
  engine::ObjectHandle ListItem(const CPlayerEmailData& thread) const;

  static std::vector<TemplateChildPaths> TemplatePaths();

 private:
  struct Item {
    std::weak_ptr<CPlayerEmailData> thread;
    engine::ObjectHandle item;
  };
  Item* FindItem(const CPlayerEmailData& thread);
  // After any inbox change: drops the items of threads that left, refills
  // the others and the open view.
  void SyncWithInbox();
  void SortItems();
  void RefreshEmptyMark();
  void DestroyLetterView();
  std::shared_ptr<CPlayerEmailData> SelectedThread() const { return CurSelectPlayerEmailData.lock(); }
  engine::ObjectHandle PooledBlock(std::vector<engine::ObjectHandle>& pool, std::size_t index, const char* tmpl);

  float EmailUIY = 0;
  engine::ObjectHandle CurEmailUIView;
  engine::ObjectHandle CurEmailParentView;
  engine::ObjectHandle CurEmailContentView;
  engine::ObjectHandle CurMailContentInfo;
  engine::ObjectHandle CurSeparatorObject;
  std::weak_ptr<CPlayerEmailData> CurSelectPlayerEmailData;
  std::vector<engine::ObjectHandle> CurReplayObjectList;
  std::vector<engine::ObjectHandle> CurFinishObjectList;
  std::vector<Item> CurEmailDataDictionary;
  bool bListBuilt = false;
};
