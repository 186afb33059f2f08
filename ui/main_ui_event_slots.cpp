// The HUD's random-event slots: a chain of one-shot timers offers an event
// of each kind in a free slot; a tap opens it and re-arms the offer.
#include <algorithm>

#include "core/single_time_base.h"
#include "core/timer_manager.h"
#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "data/player_tuning.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "simulation/building_assets.h"
#include "ui/click_sound.h"
#include "ui/event_offer.h"
#include "ui/game_ui_manager.h"
#include "ui/main_ui.h"
#include "ui/main_ui_paths.h"
#include "ui/widget_access.h"
#include "ui/x_point_event.h"

namespace {
constexpr float kSlideSeconds = 0.5f;
}  // namespace

void CMainUI::InitEventTimer(EventType_Enum type) {
  const std::int32_t seconds = type == EventType_Enum::EventType_Double
                                   ? playertuning::Value(&GameConstant::DoubleEventInterval, 10)
                                   : playertuning::Value(&GameConstant::EventInterval, 30);
  CTimerManager::Instance().RegisterTimer(std::make_shared<SingleTimeBase>(
      static_cast<float>(seconds), Guard([this, type](const std::vector<std::any>&) { RandomEventTimerCallBack(type); })));
}

void CMainUI::RandomEventTimerCallBack(EventType_Enum type) {
  engine::Object* slots = EventTransform.Get();
  if (!slots || !BuildingAssetBundle()) return;
  if (type != EventType_Enum::EventType_Random && type != EventType_Enum::EventType_Double) return;
  // A double event is offered only while none runs.
  if (type == EventType_Enum::EventType_Double && DoubleEventRunning()) return;
  if (std::find(CurEventTypeList.begin(), CurEventTypeList.end(), type) != CurEventTypeList.end()) return;
  CEventData* row = CGameDataMgr::Instance().EventDataMgr.GetRandomEventDataByType(type);
  if (!row) return;
  engine::ObjectHandle slot;
  for (engine::ObjectHandle child : slots->children())
    if (engine::Object* c = child.Get(); c && !c->activeSelf()) {
      slot = child;
      break;
    }
  if (!slot) {
    // Every slot shows an event: offer this one again later instead of
    // taking a busy slot.
    InitEventTimer(type);
    return;
  }
  if (row->EventObject.IsValid()) return;
  engine::Object* s = slot.Get();
  engine::ObjectHandle holder = s->Find(mainui::EventSlotEffect);
  if (!holder) holder = slot;
  CurEventTypeList.push_back(type);
  row->EventObject = InstantiateBuildingAsset(row->PopUIIcon, holder);
  s->SetActive(true);
  engine::Tweens::LocalMoveX(slot, 0.0f, kSlideSeconds)
      .SetEase(engine::Ease::InOutBack)
      .OnComplete(Guard([this, slot, type, row] { OnEventSlotArrived(slot, type, row); }));
}

void CMainUI::OnEventSlotArrived(engine::ObjectHandle slot, EventType_Enum type, CEventData* row) {
  row->DoubleMoneyMark = false;
  if (type == EventType_Enum::EventType_Random) {
    const int draw = engine::Random::Range(0, 101);  // 0 to 100, both included
    const float chance = CPlayerController::GetInstance().PlayerData().GetAttributeValue(PropertyType_Enum::DoubleMoneyType);
    row->DoubleMoneyMark = chance >= static_cast<float>(draw) * 0.01f;
    if (row->DoubleMoneyMark)
      if (engine::Object* icon = row->EventObject.Get(); icon && icon->childCount() > 0) icon->child(0)->SetActive(true);
  }
  // The slot's listener (set up with the HUD) now offers this row.
  if (XPointEvent* listener = XPointEvent::AutoGetPointEvent(slot)) listener->message = row;
}

void CMainUI::onClickRandomEventBtn(engine::ObjectHandle slot, CEventData* row) {
  if (!row) return;
  PlayClickSound();
  // One click per offer: a second tap while the slot slides out finds none.
  if (XPointEvent* listener = XPointEvent::AutoGetPointEvent(slot)) listener->message.reset();
  const EventType_Enum type = row->Type;
  engine::Tweens::LocalMoveX(slot, RandomEventBtnPosX, kSlideSeconds).OnComplete(Guard([this, slot, type] {
    std::erase(CurEventTypeList, type);
    SetWidgetActive(slot, false);
    InitEventTimer(type);
  }));
  if (auto* screen = dynamic_cast<IEventOffer*>(CGameUIManager::GetInstance().GetGameUIObject(GameUIEnum::EventUI)))
    screen->ShowUI(row, true);
  if (row->EventObject.IsValid()) engine::World::Get().Destroy(row->EventObject);
  row->EventObject = {};
}
