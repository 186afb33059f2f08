#include "engine/scene/world.h"

#include <algorithm>
#include <type_traits>

#include "engine/input/input.h"
#include "engine/scene/world_internal.h"
#include "engine/time/time.h"

namespace engine {

namespace {
// The world Get answers, and its owner. Handles resolve through Get many
// times a frame: a plain pointer spares them the owner's guarded static.
World* current = nullptr;
struct Owner {
  std::unique_ptr<World> world;
  // At exit the world's own hooks still find it while it goes.
  ~Owner() {
    world.reset();
    current = nullptr;
  }
};
std::unique_ptr<World>& Owned() {
  static Owner owner;
  return owner.world;
}
World::Setup& CurrentSetup() {
  static World::Setup setup;
  return setup;
}

// The first active object named `name` at or under `o`, depth first in child
// order. Nothing is changed on the way, so the children are walked in place.
ObjectHandle FirstActiveNamed(const World& world, const Object& o, std::string_view name) {
  if (o.name() == name) return o.handle();
  for (ObjectHandle h : o.children()) {
    const Object* c = world.Resolve(h);
    if (!c || c->destroyed() || !c->activeSelf()) continue;
    if (ObjectHandle found = FirstActiveNamed(world, *c, name)) return found;
  }
  return {};
}
}  // namespace

void World::SetSetup(Setup setup) { CurrentSetup() = setup; }

World& World::Get() { return current ? *current : Make(); }

// Here, beside Get and Resolve, so that it is one call.
Object* ObjectHandle::Get() const {
  if (index == 0) return nullptr;
  return World::Get().Resolve(*this);
}

World& World::Make() {
  auto& w = Owned();
  if (!w) {
    w.reset(new World());
    current = w.get();
    if (CurrentSetup().onMake) CurrentSetup().onMake(*w);
  }
  current = w.get();
  return *w;
}

void World::Reset() {
  auto& w = Owned();
  if (w) w->Shutdown();
  // A hook asking for the world while the old one is destroyed gets the
  // next one.
  current = nullptr;
  w.reset();
  current = w.get();
  Time::Reset();
  Input::Reset();
  if (CurrentSetup().onReset) CurrentSetup().onReset();
}

World::World() : state_(std::make_unique<State>()) {
  state_->slots.emplace_back();  // slot 0 is the null handle
}

World::~World() = default;

WorldSystem& World::System(const void* key, MakeSystem make) {
  for (auto& s : state_->worldSystems)
    if (s.key == key) return *s.system;
  state_->worldSystems.push_back({key, make()});
  return *state_->worldSystems.back().system;
}

void World::RunSystems(FramePhase phase) {
  // A system made during the pass runs from the next phase on.
  const std::size_t count = state_->worldSystems.size();
  for (std::size_t i = 0; i < count; ++i) state_->worldSystems[i].system->OnPhase(phase);
}

void World::ComponentGone(const Component& c) {
  for (std::size_t i = 0; i < state_->worldSystems.size(); ++i) state_->worldSystems[i].system->OnComponentGone(c);
}

void World::Shutdown() {
  for (std::size_t i = 0; i < state_->worldSystems.size(); ++i) state_->worldSystems[i].system->OnShutdown();
  // Runs while this world is still current, so handles resolve during the
  // OnDestroy hooks.
  auto roots = state_->roots;
  for (auto h : roots)
    if (Object* o = Resolve(h)) DestroyNow(*o);
  state_->pendingDestroy.clear();
  for (auto& list : state_->componentLists) list.clear();
}

ObjectHandle World::CreateObject(std::string name, ObjectHandle parent) {
  std::uint32_t index;
  if (!state_->freeSlots.empty()) {
    index = state_->freeSlots.back();
    state_->freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(state_->slots.size());
    state_->slots.emplace_back();
  }
  ObjectHandle h{index, state_->slots[index].generation};
  ++state_->objectsMade;
  state_->slots[index].object.reset(new Object(*this, h, std::move(name)));
  Object* o = state_->slots[index].object.get();
  if (Object* p = Resolve(parent)) {
    o->parent_ = parent;
    o->activeInHierarchy_ = p->activeInHierarchy_;
    p->children_.push_back(h);
  } else {
    state_->roots.push_back(h);
  }
  return h;
}

Object* World::Resolve(ObjectHandle h) const { return state_->Resolve(h); }

void World::Destroy(ObjectHandle h) {
  Object* o = Resolve(h);
  if (!o || o->destroyPending_) return;
  o->MarkLayoutDirty();  // the layout skips it from now on
  o->destroyPending_ = true;
  state_->pendingDestroy.push_back(h);
}

void World::DestroyImmediate(ObjectHandle h) {
  if (Object* o = Resolve(h)) DestroyNow(*o);
}

void World::DestroyNow(Object& o) {
  // Children first, so a parent's OnDestroy still sees a consistent tree.
  auto kids = o.children_;
  for (auto k : kids)
    if (Object* c = Resolve(k)) DestroyNow(*c);
  for (auto& c : o.components_) {
    UnregisterComponent(c.get());
    ComponentGone(*c);
  }
  for (auto& c : o.components_) {
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->OnDisable();
    }
    c->OnDestroy();
  }
  if (Object* p = Resolve(o.parent_)) {
    std::erase(p->children_, o.handle_);
  } else {
    std::erase(state_->roots, o.handle_);
  }
  const auto index = o.handle_.index;
  State::Slot& s = state_->slots[index];
  auto dying = std::move(s.object);
  ++s.generation;
  if (s.generation == 0) s.generation = 1;
  state_->freeSlots.push_back(index);
  dying.reset();
}

std::vector<ObjectHandle> World::Roots() const { return state_->roots; }

ObjectHandle World::Find(std::string_view path) const {
  if (path.empty()) return {};
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (auto h : state_->roots) {
    Object* o = Resolve(h);
    if (!o || o->destroyPending_ || !o->activeSelf() || o->name() != head) continue;
    if (slash == std::string_view::npos) return h;
    ObjectHandle found = o->Find(path.substr(slash + 1));
    if (found) return found;
  }
  if (slash != std::string_view::npos) return {};
  // A plain name: any active object of that name, depth first from the roots.
  for (ObjectHandle h : state_->roots) {
    const Object* o = Resolve(h);
    if (!o || o->destroyPending_ || !o->activeSelf()) continue;
    if (ObjectHandle found = FirstActiveNamed(*this, *o, head)) return found;
  }
  return {};
}

std::vector<ObjectHandle> World::FindWithTag(std::string_view tag) const {
  std::vector<ObjectHandle> out;
  for (std::size_t i = 1; i < state_->slots.size(); ++i) {
    Object* o = state_->slots[i].object.get();
    if (o && !o->destroyPending_ && o->tag() == tag && o->activeInHierarchy()) out.push_back(o->handle());
  }
  return out;
}

void World::ForEachActive(const std::function<void(Object&)>& visit) const {
  std::vector<ObjectHandle> stack(state_->roots.rbegin(), state_->roots.rend());
  while (!stack.empty()) {
    Object* o = Resolve(stack.back());
    stack.pop_back();
    if (!o || o->destroyPending_ || !o->activeSelf()) continue;
    const auto children = o->children_;
    visit(*o);
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
  }
}

std::size_t World::ObjectCount() const {
  return state_->slots.size() - 1 - state_->freeSlots.size();
}

std::uint64_t World::ObjectsMade() const { return state_->objectsMade; }

void World::RegisterComponent(Component* c) {
  static_assert(std::extent_v<decltype(Component::listSlots_)> == kComponentLists, "a slot per component list");
  c->id_ = state_->nextComponentId++;
  const bool live = c->live_ = c->enabled_ && c->object_->activeInHierarchy();
  for (int l = 0; l < kComponentLists; ++l) {
    c->listSlots_[l] = state_->componentLists[l].size();
    state_->componentLists[l].push_back({c, live});
  }
}

void World::UnregisterComponent(Component* c) {
  for (int l = 0; l < kComponentLists; ++l) Unlist(*c, static_cast<ComponentList>(l));
}

void World::Unlist(Component& c, ComponentList list) {
  std::size_t& slot = c.listSlots_[list];
  if (slot == Component::kNotListed) return;
  state_->componentLists[list][slot] = {nullptr, false};
  slot = Component::kNotListed;
  state_->listGaps = true;
}

void World::CloseListGaps() {
  if (!state_->listGaps) return;
  state_->listGaps = false;
  for (int l = 0; l < kComponentLists; ++l) {
    auto& list = state_->componentLists[l];
    std::erase_if(list, [](const State::Listed& e) { return !e.component; });
    for (std::size_t i = 0; i < list.size(); ++i) list[i].component->listSlots_[l] = i;
  }
}

void World::RelistLive(Component& c) {
  const bool live = c.live_ = c.enabled_ && c.object_->activeInHierarchy();
  for (int l = 0; l < kComponentLists; ++l)
    if (const std::size_t slot = c.listSlots_[l]; slot != Component::kNotListed) state_->componentLists[l][slot].live = live;
}

void World::OnHierarchyActiveChanged(Object& o, bool nowActive) {
  // Children whose own flag is off stay unchanged.
  for (auto& c : o.components_) {
    if (!c->enabled_) continue;
    if (nowActive && !c->enabledCalled_) {
      c->enabledCalled_ = true;
      c->OnEnable();
    } else if (!nowActive && c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->OnDisable();
    }
  }
  for (auto h : o.children_)
    if (Object* k = Resolve(h); k && k->activeSelf()) OnHierarchyActiveChanged(*k, nowActive);
}

template <class F>
void World::ForEachComponent(ComponentList list, bool liveOnly, F&& f) {
  // Components added during the walk wait for the next frame; one switched
  // on during it, further down the list, is reached in this one.
  // The list is read afresh only after a call (which may add to it): the
  // switched-off entries between two calls are passed in a tight scan.
  const auto& items = state_->componentLists[list];
  const std::size_t count = items.size();
  for (std::size_t i = 0;; ++i) {
    const State::Listed* data = items.data();
    const std::size_t end = std::min(count, items.size());
    if (liveOnly) {
      while (i < end && !data[i].live) ++i;
    } else {
      while (i < end && !data[i].component) ++i;
    }
    if (i >= end) return;
    f(*data[i].component);
  }
}

void World::Step(float dt) {
  Time::BeginFrame(dt);
  // 1. input
  Input::BeginFrame();
  // 2. updates
  state_->inUpdate = true;
  ForEachComponent(kUpdating, true, [this](Component& c) {
    if (!c.isActiveAndEnabled()) return;
    if (!c.started_) {
      c.started_ = true;
      c.Start();
      if (!c.isActiveAndEnabled()) return;
    }
    c.Update();
    if (!c.hasUpdate_) Unlist(c, kUpdating);
  });
  state_->inUpdate = false;
  // 3. routines
  RunSystems(FramePhase::Routines);
  // 4. frame systems
  const float scaled = Time::deltaTime();
  state_->inSystems = true;
  for (auto& [id, system] : state_->systems)
    if (std::find(state_->systemsToRemove.begin(), state_->systemsToRemove.end(), id) == state_->systemsToRemove.end())
      system(scaled);
  state_->inSystems = false;
  for (int id : state_->systemsToRemove) RemoveFrameSystem(id);
  state_->systemsToRemove.clear();
  for (auto& added : state_->systemsToAdd) state_->systems.push_back(std::move(added));
  state_->systemsToAdd.clear();
  // 5. late updates
  ForEachComponent(kLateUpdating, true, [this](Component& c) {
    if (!c.started_ || !c.isActiveAndEnabled()) return;
    c.LateUpdate();
    if (!c.hasLateUpdate_) Unlist(c, kLateUpdating);
  });
  RunSystems(FramePhase::AfterLateUpdate);
  // 6. end of frame
  RunSystems(FramePhase::EndOfFrame);
  // 7. deferred destroys
  auto pending = std::move(state_->pendingDestroy);
  state_->pendingDestroy.clear();
  for (auto h : pending)
    if (Object* o = Resolve(h)) DestroyNow(*o);
  CloseListGaps();
  // 8. scene loads
  RunSystems(FramePhase::SceneLoads);
}

int World::AddFrameSystem(FrameSystem system) {
  const int id = state_->nextSystemId++;
  if (state_->inSystems) state_->systemsToAdd.emplace_back(id, std::move(system));
  else state_->systems.emplace_back(id, std::move(system));
  return id;
}

void World::RemoveFrameSystem(int id) {
  std::erase_if(state_->systemsToAdd, [id](const auto& p) { return p.first == id; });
  if (state_->inSystems) {
    state_->systemsToRemove.push_back(id);
    return;
  }
  std::erase_if(state_->systems, [id](const auto& p) { return p.first == id; });
}

void World::SetApplicationPaused(bool paused) {
  ForEachComponent(kAllComponents, false, [paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::Quit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  ForEachComponent(kAllComponents, false, [](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace engine
