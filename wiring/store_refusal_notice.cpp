#include "wiring/store_refusal_notice.h"

#include <cstdint>

#include "engine/prefs/preferences.h"
#include "engine/time/time.h"
#include "engine/scene/object.h"
#include "ui/custom_dialog.h"
#include "wiring/game_controller.h"

namespace {

constexpr std::uint32_t kDiskFullTips = 91401;  // "the progress cannot be saved for now"
constexpr float kRetrySeconds = 10.0f;

struct RefusalNotice {
  engine::ListenerToken token;
  bool refused = false;  // since the notice was last shown
  bool shown = false;    // once per session
  float nextRetry = 0;
};

RefusalNotice& N() {
  static RefusalNotice n;
  return n;
}

}  // namespace

void WatchStoreRefusals() {
  N().token = engine::Preferences::AddWriteRefusedListener([](const std::string&) { N().refused = true; });
}

void UpdateStoreRefusals() {
  RefusalNotice& n = N();
  if (!n.refused) return;
  if (engine::Preferences::PendingWrites() > 0 && engine::Time::realtimeSinceStartup() >= n.nextRetry) {
    n.nextRetry = engine::Time::realtimeSinceStartup() + kRetrySeconds;
    engine::Preferences::RetryPending();
  }
  // The panels (and the tips) are there once the game runs; over another
  // dialog (a refused purchase says so itself) it waits.
  if (n.shown || CGameController::GetInstance().GetGameState() != GameState_Enum::GameState_Game) return;
  if (const engine::Object* open = CCustomDialog::CustomConfirmObj().Get(); open && open->activeSelf()) return;
  if (CCustomDialog::OpenCustomConfirmUI(kDiskFullTips, nullptr)) n.shown = true;
  if (n.shown && engine::Preferences::PendingWrites() == 0) n.refused = false;
}

void ResetStoreRefusals() { N() = {}; }
