// A fresh world with the persistent canvas "AlwaysGameObject/Canvas_AlwaysUI"
// and its root points, the UI bundle built from content/ui, and helpers to
// press controls by injected pointer events.
#pragma once

#include "core/timer_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "services/asset_bundle_manager.h"
#include "support/pointer_gestures.h"
#include "ui/custom_dialog.h"
#include "ui/dialog_tips.h"
#include "ui/game_ui_manager.h"
#include "ui/roll_text_ui.h"
#include "wiring/game_components.h"
#include "wiring/panel_factories.h"
#include "ui/ui_timers.h"
#include "ui/x_point_event.h"

namespace uitest {

inline std::map<std::string, std::string> ReadFolder(const std::string& folder) {
  std::map<std::string, std::string> entries;
  for (auto& f : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(f.path(), std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    entries[f.path().filename().string()] = ss.str();
  }
  return entries;
}

// The bundles under the names the game asks for.
inline void AddBundle(const std::string& name, std::map<std::string, std::string> entries) {
  AssetBundleRef ref;
  ref.assetBundle = engine::AssetBundle::FromEntries(name, std::move(entries));
  ref.abname = name;
  AssetBundleManager::AddAssetBundle(name, std::move(ref));
}

inline void AddContentBundles() {
  AddBundle("ui.resource", ReadFolder(std::string(FIRESTATION_SOURCE_DIR) + "/content/ui"));
  AddBundle("csv.resource", ReadFolder(std::string(FIRESTATION_SOURCE_DIR) + "/content/csv"));
}

inline engine::ObjectHandle StretchChild(const std::string& name, engine::ObjectHandle parent) {
  auto h = engine::World::Get().CreateObject(name, parent);
  auto* rt = h.Get()->AddComponent<engine::ui::RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  return h;
}

inline void ResetEverything() {
  engine::World::Reset();
  AssetBundleManager::Reset();
  CGameUIManager::ResetInstance();
  CCustomDialog::Reset();
  CRollTextUI::ResetInstance();
  ResetUITimers();
  CTimerManager::ResetInstance();
  SetDialogTipsLookup(nullptr);
  XPointEvent::ExcuteCallBackState = false;
}

class UIWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEverything();
    RegisterGameComponents();
    InstallPanelFactories();
    auto& world = engine::World::Get();
    always = world.CreateObject("AlwaysGameObject");
    always.Get()->KeepAcrossLoads();
    canvas = world.CreateObject("Canvas_AlwaysUI", always);
    canvas.Get()->AddComponent<engine::ui::Canvas>();
    ui = StretchChild("UI", canvas);
    middle = StretchChild("MiddleUI", canvas);
    prompt = StretchChild("PromptUI", canvas);
    logToken = engine::Log::Subscribe([this](const engine::LogEntry& e) { log.push_back(e.message); });
  }
  void TearDown() override {
    logToken.Reset();
    ResetEverything();
  }

  bool Logged(const std::string& text) const {
    for (auto& l : log)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  // The controller's tick order: timers, then the panels.
  static void TickGame(float dt) {
    CTimerManager::Instance().Update(dt);
    CGameUIManager::GetInstance().Update(dt);
  }
  static void Step(float dt = 0.125f, int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::World::Get().Step(dt);
  }

  // The canvas point at the centre of the object's rect.
  static glm::vec2 CenterOf(engine::ObjectHandle h) {
    return h.GetComponent<engine::ui::RectTransform>()->CanvasRect().center();
  }

  // A press and release at the centre of `root`'s child `path`, one frame.
  static void Click(engine::ObjectHandle root, const std::string& path) {
    ClickByPath(root, path, [] { Step(); });
  }
  // One finger from `from`, `moves` moves of `step`, a frame of `dt` apart.
  static void Drag(glm::vec2 from, glm::vec2 step, int moves, float dt = 0.125f) {
    DragFinger(from, step, moves, [dt] { Step(dt); });
  }

  engine::ObjectHandle always, canvas, ui, middle, prompt;
  std::vector<std::string> log;
  engine::LogToken logToken;
};

// A tips table for the tests: id -> (title, text).
inline void UseTips(std::map<std::uint32_t, TipsTitleAndText> rows) {
  SetDialogTipsLookup([rows = std::move(rows)](std::uint32_t id) -> std::optional<TipsTitleAndText> {
    auto it = rows.find(id);
    if (it == rows.end()) return std::nullopt;
    return it->second;
  });
}

}  // namespace uitest
