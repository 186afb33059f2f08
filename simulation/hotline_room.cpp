/*
 * Turns time spent at the desks into pending calls and has the chief remark on the backlog.
 * Registering a desk's model adds it to CommanderTimeList, and the first one starts a routine that
 * advances all desks once a second. A desk whose time is up adds a call through
 * RefreshAttendanceNumber, which limits the counters and redraws the board; garages take calls
 * through the same method with -1. Icons over the operators are held back until the indicator
 * layer exists, which indicatorsReady_ records.
 */
#include "simulation/hotline_room.h"

#include <algorithm>
#include <array>

#include "core/game_constant.h"
#include "core/game_main.h"
#include "core/single_time_base.h"
#include "core/state_storage.h"
#include "core/timer_manager.h"
#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "engine/graphics/world_text.h"
#include "engine/scene/object.h"
#include "engine/time/time.h"
#include "simulation/game_map_manager.h"
#include "simulation/player_manager.h"

namespace {
constexpr int kHotlineDeskType = 118;
constexpr float kFireChiefSeconds = 120.0f;

bool TutorialRunning() { return !StateStorage::HasKey(CPlayerController::GetInstance().PlayerData().GuideKey()); }

// A handle that does not resolve, or an object without a text component, is passed over, so the
// counters work without a board.
void SetBoardText(engine::ObjectHandle text, int value) {
  if (engine::Object* o = text.Get())
    if (auto* label = o->GetComponent<engine::WorldText>()) label->text = std::to_string(value);
}
}  // namespace

// The timer is shared with the timer service and its callback holds this room's address, which is
// why the destructor empties the callback.
CHotlineRoom::CHotlineRoom() {
  garageScratch_.reserve(1);
  FireChiefTimeCriculate =
      std::make_shared<CTimerCirculateCall>(kFireChiefSeconds, [this](const std::vector<std::any>&) { OnFireChiefTimeEvent(); });
  CTimerManager::Instance().RegisterTimer(FireChiefTimeCriculate);
}

// Only the yes or no matters to callers; the vector is there because the lookup needs somewhere to
// put its finds.
bool CHotlineRoom::AmbulanceGarageStands() {
  return CGameMapManager::GetInstance().GetBuilding(BuildingType_Enum::AmbulanceGarage, garageScratch_);
}

CHotlineRoom::~CHotlineRoom() {
  // The timer may outlive the room in the service: it must not call it.
  if (FireChiefTimeCriculate) {
    FireChiefTimeCriculate->bFlagDelete = true;
    FireChiefTimeCriculate->CallBack = nullptr;
  }
}

CFurniture* CHotlineRoom::GetFurnitureObject(int FurnitureID) {
  CFurniture* item = CBuildingBase::GetFurnitureObject(FurnitureID);
  const CObjectData* row = nullptr;
  if (item && CGameDataMgr::Instance().ObjectDataMgr.GetObjectData(FurnitureID / 100, 1, row) &&
      row->ObjectType == kHotlineDeskType)
    item->CommanderAction = [this](CFurniture& f) { RegisteredCommanderEvent(f); };
  return item;
}

float CHotlineRoom::AttendanceTime() const {
  const CBuildingData* row = BuildingData();
  return ((row ? row->InteractiveTime : 0.0f) + GetBuildingInteractionTime()) * GetBuildingInteractionTimePercentage();
}

// Safe to repeat for the same desk: its id is listed once, and an existing entry keeps its elapsed
// time and operator while the furniture and row pointers are renewed.
void CHotlineRoom::RegisteredCommanderEvent(CFurniture& Furniture) {
  const CObjectData* row = nullptr;
  const int level = std::clamp(Furniture.CurLevel, 1, std::max(1, Furniture.MaxLevel));
  if (!CGameDataMgr::Instance().ObjectDataMgr.GetObjectData(Furniture.Kind(), level, row)) return;
  if (std::find(CommanderDeskList.begin(), CommanderDeskList.end(), Furniture.ID) == CommanderDeskList.end())
    CommanderDeskList.push_back(Furniture.ID);
  auto it = std::find_if(CommanderTimeList.begin(), CommanderTimeList.end(),
                         [&](const CommanderTimeData& d) { return d.CurFurniture && d.CurFurniture->ID == Furniture.ID; });
  if (it == CommanderTimeList.end()) {
    CommanderTimeList.emplace_back(&Furniture, row);
    CommanderTimeData& entry = CommanderTimeList.back();
    // During the tutorial the first desk registered gets one second for its first call; the flag
    // keeps later desks on the normal time.
    if (TutorialRunning() && GuideHotineTimeState) {
      entry.ResetTime(1.0f);
      GuideHotineTimeState = false;
    } else {
      entry.ResetTime(AttendanceTime());
    }
    RefreshPlayerTopUI(entry);
  } else {
    it->CurFurniture = &Furniture;
    it->CurObjectData = row;
  }
  // Started with the first desk only. The board texts are looked up at the same moment and set to
  // 0.
  if (!CommanderTimeIEnumerator) {
    CommanderTimeIEnumerator = GameMain::SC(UpdateCommanderTime());
    if (engine::Object* model = GetBuindingObject().Get()) {
      // A board without its texts just shows nothing.
      CurFireTextMesh = model->Find("Other/TaskBoard/TextTaskNum");
      CurRescueTextMesh = model->Find("Other/TaskBoard/TextTaskNumAM");
    }
    SetBoardText(CurFireTextMesh, 0);
    SetBoardText(CurRescueTextMesh, 0);
  }
}

// The operator's id is looked up by desk and kept in the entry once found. While it is still 0 no
// icon is shown, and the next call tries again.
void CHotlineRoom::RefreshPlayerTopUI(CommanderTimeData& CurCommanderData) {
  if (!indicatorsReady_) return;
  IPlayerIndicators* top = CPlayerManager::GetInstance().PlayerTopUI();
  if (!top) return;
  CPlayerBase* op = nullptr;
  if (CurCommanderData.Player == 0 && CurCommanderData.CurFurniture)
    GetBuildingPlayerByFurniture(CurCommanderData.CurFurniture->ID, CurCommanderData.Player);
  if (CurCommanderData.Player == 0 || !CPlayerManager::GetInstance().GetPlayer(CurCommanderData.Player, op)) return;
  top->AddPlayerTimeIconUI(CurCommanderData.MaxTime, CurCommanderData.Player);
}

engine::Routine CHotlineRoom::UpdateCommanderTime() {
  auto layer = engine::WaitUntil([] { return CPlayerManager::GetInstance().PlayerTopUI() != nullptr; });
  co_await layer;
  indicatorsReady_ = true;
  // Desks registered before the layer existed had their icon request dropped, so it is made up for
  // here.
  for (CommanderTimeData& d : CommanderTimeList) RefreshPlayerTopUI(d);
  co_await engine::WaitForSeconds(1.0f);
  while (true) {
    for (CommanderTimeData& d : CommanderTimeList) {
      d.CurTime += 1;
      // Time moves in whole seconds, so a fractional limit rounds up: with 2.5 the call comes on
      // the third step.
      if (d.CurTime < d.MaxTime) continue;
      d.CurTime = 0;
      const int c = engine::Random::Range(1, 100);
      const GameConstant* tuning = GameConstant::GetInstance();
      const int share = static_cast<int>((tuning ? tuning->FireTruckPercentage : 0.5f) * 100);
      // With the default share of 0.5, a draw of 50 is a fire call and 51 a rescue call. Until an
      // ambulance garage stands, every call is a fire call.
      const bool rescue = AmbulanceGarageStands() && share < c;
      RefreshAttendanceNumber(1, rescue ? BuildingType_Enum::AmbulanceGarage : BuildingType_Enum::GarageType);
      // Computed anew for each call, so a changed bonus or factor applies from the next one on.
      d.ResetTime(AttendanceTime());
      RefreshPlayerTopUI(d);
      if (IPlayerIndicators* top = CPlayerManager::GetInstance().PlayerTopUI()) top->AddPlayerEmoji(3.0f);
    }
    co_await engine::WaitForSeconds(1.0f);
  }
}

// Other building types read 0, the same as having no call pending.
int CHotlineRoom::GetAttendanceNumber(BuildingType_Enum BuildingType) const {
  if (BuildingType == BuildingType_Enum::AmbulanceGarage) return CurRescueAttendanceNumber;
  if (BuildingType == BuildingType_Enum::GarageType) return CurFireAttendanceNumber;
  return 0;
}

// Both counters stay within 0 and 99: a call raised at 99 is lost, and taking one at 0 leaves 0.
// Other building types change neither.
void CHotlineRoom::RefreshAttendanceNumber(int ChangeNumber, BuildingType_Enum BuildingType) {
  if (BuildingType == BuildingType_Enum::AmbulanceGarage)
    CurRescueAttendanceNumber = std::clamp(CurRescueAttendanceNumber + ChangeNumber, 0, 99);
  else if (BuildingType == BuildingType_Enum::GarageType)
    CurFireAttendanceNumber = std::clamp(CurFireAttendanceNumber + ChangeNumber, 0, 99);
  ShowCounters();
}

void CHotlineRoom::ShowCounters() {
  SetBoardText(CurFireTextMesh, CurFireAttendanceNumber);
  SetBoardText(CurRescueTextMesh, CurRescueAttendanceNumber);
}

// Each category number is an index into FireChiefTalkDataList. With 12 fire and 1 rescue calls the
// candidates are 0 and 3, and one is drawn; counts from 3 to 9 add none.
void CHotlineRoom::OnFireChiefTimeEvent() {
  engine::Object* model = GetBuindingObject().Get();
  if (TutorialRunning() || !model) return;
  std::array<int, 4> categories{};  // at most one of each
  std::size_t count = 0;
  if (CurFireAttendanceNumber > 9) categories[count++] = 0;
  if (CurFireAttendanceNumber <= 2) categories[count++] = 1;
  if (AmbulanceGarageStands()) {
    if (CurRescueAttendanceNumber > 9) categories[count++] = 2;
    if (CurRescueAttendanceNumber <= 2) categories[count++] = 3;
  }
  auto* top = CPlayerManager::GetInstance().PlayerTopUI();
  if (!top) return;
  const GameConstant* tuning = GameConstant::GetInstance();
  if (count > 0 && tuning) {
    const int pick = categories[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(count)))];
    const auto& lists = tuning->FireChiefTalkDataList;
    // The configured list may be shorter than the category number or have no lines for it; both
    // cases fall through to removing the current talk.
    if (pick < static_cast<int>(lists.size()) && !lists[static_cast<std::size_t>(pick)].TalkIDList.empty()) {
      const auto& ids = lists[static_cast<std::size_t>(pick)].TalkIDList;
      top->AddPlayerTalkUI(model->Find("NpcChair"), ids[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))]);
      return;
    }
  }
  // Also reached when no category applies, so an old remark does not stay up once the workload is
  // back to normal.
  top->RemovePlayerTalkUI();
}

void CHotlineRoom::DestoryBuilding() {
  CBuildingBase::DestoryBuilding();
  // The routine walks CommanderTimeList, so it is stopped before the list is cleared.
  if (CommanderTimeIEnumerator) GameMain::ST(CommanderTimeIEnumerator);
  CommanderTimeIEnumerator = {};
  if (FireChiefTimeCriculate) FireChiefTimeCriculate->bFlagDelete = true;
  CommanderDeskList.clear();
  CommanderTimeList.clear();
}
