/*
 * Gathers the engine's component types, per-frame work and reset into two functions that World
 * receives as its setup. SetUpWorld fills the component registry, hooks the UI's pointer handling
 * into Input, adds one frame step and asks the world for the system that counts render targets.
 * ResetBuiltinState clears the state those facilities keep outside the world. InstallBuiltins does
 * none of this itself: it only hands both functions over, so it has to run before the world that
 * needs them is made.
 */
#include "engine/builtins/builtins.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/camera/render_targets.h"
#include "engine/graphics/shape_renderer.h"
#include "engine/graphics/world_text.h"
#include "engine/input/input.h"
#include "engine/light/light.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/navigation.h"
#include "engine/particles/particle_effect.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/world.h"
#include "engine/screen/screen.h"
#include "engine/templates/component_registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_state.h"
#include "engine/waypoint/waypoint_mover.h"

namespace engine {
namespace {

// Render targets the frame shows (the window draws them; counted always).
class RenderTargetCount : public WorldSystem {
 public:
  void OnPhase(FramePhase phase) override {
    // Counting waits until late update is over, so a camera or raw image switched on or off by
    // then is counted as it stands at that point.
    if (phase == FramePhase::AfterLateUpdate) RenderTargets::CountFrame();
  }
};
// The address is the key, not the value; a variable of its own keeps that address distinct from
// other keys.
const char kRenderTargetCountKey = 0;

// Each string is the type name that templates and scenes write, so changing one breaks the data
// that uses it.
void SetUpWorld(World& world) {
  ComponentRegistry::Register<ui::RectTransform>("RectTransform");
  ComponentRegistry::Register<ui::Image>("Image");
  ComponentRegistry::Register<ui::RawImage>("RawImage");
  ComponentRegistry::Register<ui::Text>("Text");
  ComponentRegistry::Register<ui::Canvas>("Canvas");
  ComponentRegistry::Register<ui::CanvasGroup>("CanvasGroup");
  ComponentRegistry::Register<ui::Mask>("Mask");
  ComponentRegistry::Register<ui::Button>("Button");
  ComponentRegistry::Register<ui::Toggle>("Toggle");
  ComponentRegistry::Register<ui::ToggleGroup>("ToggleGroup");
  ComponentRegistry::Register<ui::ScrollRect>("ScrollRect");
  ComponentRegistry::Register<ui::HorizontalLayoutGroup>("HorizontalLayoutGroup");
  ComponentRegistry::Register<ui::VerticalLayoutGroup>("VerticalLayoutGroup");
  ComponentRegistry::Register<ui::GridLayoutGroup>("GridLayoutGroup");
  ComponentRegistry::Register<ui::ContentSizeFitter>("ContentSizeFitter");
  ComponentRegistry::Register<Camera>("Camera");
  ComponentRegistry::Register<BoxCollider>("BoxCollider");
  ComponentRegistry::Register<AudioSource>("AudioSource");
  ComponentRegistry::Register<ShapeRenderer>("ShapeRenderer");
  ComponentRegistry::Register<WorldText>("WorldText");
  ComponentRegistry::Register<Light>("Light");
  ComponentRegistry::Register<NavMeshAgent>("NavMeshAgent");
  ComponentRegistry::Register<NavMeshObstacle>("NavMeshObstacle");
  ComponentRegistry::Register<Animator>("Animator");
  ComponentRegistry::Register<WaypointMover>("WaypointMover");
  ComponentRegistry::Register<ParticleEffect>("ParticleEffect");

  // Pointer events are handled in phase 1. Phase 4 runs navigation, the
  // waypoint movers, the effects, the tweens and then the layout pass, so
  // the rects a frame ends with include the tweens' moves.
  Input::SetPointerHook(&ui::EventSystem::ProcessFrame);
  // Anything added here that moves a rect belongs before RebuildAll, or the layout pass misses it
  // this frame.
  world.AddFrameSystem([](float dt) {
    Navigation::Advance(dt);
    WaypointMover::AdvanceAll(dt);
    ParticleEffect::AdvanceAll(dt);
    Tweens::Advance(dt);
    ui::LayoutRebuilder::RebuildAll();
  });
  world.System<RenderTargetCount>(&kRenderTargetCountKey);
}

// Internal linkage keeps this apart from the engine function of the same name in
// engine_builtins.h; including that header here would make the name ambiguous in InstallBuiltins.
void ResetBuiltinState() {
  Screen::Reset();
  Tweens::Reset();
  Navigation::Reset();
  WaypointMover::ResetAll();
  ParticleEffect::ResetAll();
  ui::EventSystem::Reset();
  ui::detail::ResetUIState();
}

}  // namespace

void InstallBuiltins() { World::SetSetup({&SetUpWorld, &ResetBuiltinState}); }

}  // namespace engine
