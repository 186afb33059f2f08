// The overhead indicator layer (panel PlayerTopUI, template "PlayerTopUI"
// under "UI", drawn beneath every other screen): small widgets kept over
// world points and re-projected every frame, so they follow walking
// characters and the camera.
//
//   top->AddPlayerTimeIconUI(5.0f, fireman->PlayerID());   // countdown bar over him
//   top->AddMoneyIconUI(30, garagePosition);              // "+ 30" rising, with the coin burst
//   top->AddPlayerTalkUI(deskNode, 2110);                 // the fire chief's bubble, 15 s
//   top->RefreshPromptUIActive(true);                     // raid: the damage layer only
//
// Rules:
// - Characters are held by id and looked up every frame: an indicator whose
//   character is gone hides and is removed in that update.
// - Scale follows the zoom: canvas height / (2 x orthographic size x 100).
// - A chief bubble hides 15 s of game time after its latest showing: an
//   earlier showing's time does not hide a newer bubble.
// - A countdown bar whose total is 0 shows full.
// - While a popup or the tutorial covers the station, the station's layer
//   (bubbles, bars, coin pop-ups) is hidden; the raid layer is not.
// - A finished indicator is hidden and kept for the next of its template,
//   which shows nothing of its last use.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "simulation/player_indicators.h"
#include "ui/base_ui.h"
#include "ui/widget_spares.h"

class CPlayerBase;
namespace engine {
class ParticleEffect;
}
class SingleTimeBase;

enum class PlayerIconType : std::int32_t { TimeType = 0, IconType = 1, TalkType = 2 };

class CPlayerTopUI : public CBaseUI, public IPlayerIndicators {
 public:
  struct CPlayerIconInfo {
    // Attached to a character (by id; 0 for a fixed point).
    CPlayerIconInfo(float Time, PlayerIconType Type, std::uint32_t Player, engine::ObjectHandle Icon);
    CPlayerIconInfo(float Time, PlayerIconType Type, glm::vec3 Postion, engine::ObjectHandle Icon);
    void UpdateTime(float Time);
    bool IsOver() const { return CurTime <= 0; }

    float CurTime = 0;
    float MaxTime = 0;
    float CurScaleTime = 0;
    float MaxScaleTime = 0.2f;
    glm::vec3 EndScaleValue{0.5f};
    engine::ObjectHandle CurIconImage;
    PlayerIconType CurType = PlayerIconType::TimeType;
    glm::vec3 TargetPostion{0.0f};
    std::uint32_t CurPlayer = 0;
    engine::ObjectHandle CurIconObject;
  };

  CPlayerTopUI() : CBaseUI(GameUIEnum::PlayerTopUI) {}
  ~CPlayerTopUI() override;
  void InitUI() override;
  void ShowUI(bool activeState) override;
  void Update(float timedelta) override;
  void DestoryUI() override;

  void AddPlayerTimeIconUI(float Time, std::uint32_t PlayerID) override;
  void RemovePlayerTimeIconUI(std::uint32_t PlayerID) override;
  void AddAcotrTimeIconUI(float Time, glm::vec3 Postion) override;
  void AddPlayerEmoji(float Time) override;
  void AddMoneyIconUI(std::uint64_t Money, glm::vec3 Postion) override;
  void AddMoneyInfoUI(std::uint64_t Money, glm::vec3 Postion, const std::string& TemplateName, bool RefreshState) override;
  void AddPlayerTalkUI(engine::ObjectHandle FireChiefTransfrom, std::uint32_t TalkID) override;
  void AddDamageUI(std::uint64_t Damage, glm::vec3 Postion, bool Critical);
  void AddObstacleUI(int ID, float Time);
  // The countdown bar of an obstacle; null when it has none.
  engine::ObjectHandle ObstacleBar(int ID) const {
    auto it = ObstacleDictionary.find(ID);
    return it == ObstacleDictionary.end() ? engine::ObjectHandle{} : it->second;
  }
  void RemovePlayerTalkUI() override;
  void RefreshPromptUIActive(bool Active);
  void RefreshPlayerUIPostion(glm::vec3 Postion, engine::ObjectHandle IconTransform) const;
  void TalkTimeCallBack();

  // The scale widgets get at an orthographic size (tests).
  static float IndicatorScale(float canvasHeight, float orthographicSize);

  const std::vector<CPlayerIconInfo>& PlayerIconList() const { return PlayerIconList_; }
  engine::ObjectHandle PromptRootPoint() const { return PromptRootPoint_; }
  engine::ObjectHandle PromptRaidRootPoint() const { return PromptRaidRootPoint_; }
  engine::ObjectHandle FireChiefBubble() const { return CurFireChiefIconTransfrom; }
  const CWidgetSpares& Spares() const { return spares_; }

 private:
  // By view: a template name longer than a short string would cost a copy per widget.
  engine::ObjectHandle NewWidget(std::string_view name, engine::ObjectHandle layer);
  engine::ObjectHandle CurFireChiefTransfrom;
  engine::ObjectHandle CurFireChiefIconTransfrom;
  engine::ObjectHandle PromptRootPoint_;
  engine::ObjectHandle PromptRaidRootPoint_;
  engine::ObjectHandle CurMoneyParticleSystem;
  std::vector<CPlayerIconInfo> PlayerIconList_;
  std::map<int, engine::ObjectHandle> ObstacleDictionary;
  CWidgetSpares spares_;
  std::vector<CPlayerBase*> firemen_;  // kept between the talk and emoji picks
  std::vector<engine::ParticleEffect*> burstEffects_;
  std::shared_ptr<SingleTimeBase> talkTimer_;
  double chiefHideAt_ = 0;
  bool covered_ = false;
};
