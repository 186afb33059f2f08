#include "engine/scene/world.h"

#include <algorithm>
#include <type_traits>

#include "engine/input/input.h"
#include "engine/time/time.h"

namespace engine {
namespace {
std::unique_ptr<World>& Current() {
  static std::unique_ptr<World> w;
  return w;
}
World::Setup& CurrentSetup() {
  static World::Setup setup;
  return setup;
}
}  // namespace

void World::SetSetup(Setup setup) { CurrentSetup() = setup; }

World& World::Get() {
  auto& w = Current();
  if (!w) {
    w.reset(new World());
    if (CurrentSetup().onMake) CurrentSetup().onMake(*w);
  }
  return *w;
}

void World::Reset() {
  auto& w = Current();
  if (w) w->Shutdown();
  w.reset();
  Time::Reset();
  Input::Reset();
  if (CurrentSetup().onReset) CurrentSetup().onReset();
}

World::World() {
  slots_.emplace_back();  // slot 0 is the null handle
}

World::~World() = default;

WorldSystem& World::System(const void* key, MakeSystem make) {
  for (auto& s : worldSystems_)
    if (s.key == key) return *s.system;
  worldSystems_.push_back({key, make()});
  return *worldSystems_.back().system;
}

void World::RunSystems(FramePhase phase) {
  // A system made during the pass runs from the next phase on.
  const std::size_t count = worldSystems_.size();
  for (std::size_t i = 0; i < count; ++i) worldSystems_[i].system->OnPhase(phase);
}

void World::ComponentGone(const Component& c) {
  for (std::size_t i = 0; i < worldSystems_.size(); ++i) worldSystems_[i].system->OnComponentGone(c);
}

void World::Shutdown() {
  for (std::size_t i = 0; i < worldSystems_.size(); ++i) worldSystems_[i].system->OnShutdown();
  // Runs while this world is still current, so handles resolve during the
  // OnDestroy hooks.
  auto roots = roots_;
  for (auto h : roots)
    if (Object* o = Resolve(h)) DestroyNow(*o);
  pendingDestroy_.clear();
  for (auto& list : componentLists_) list.clear();
}

ObjectHandle World::CreateObject(std::string name, ObjectHandle parent) {
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  ObjectHandle h{index, slots_[index].generation};
  slots_[index].object.reset(new Object(*this, h, std::move(name)));
  Object* o = slots_[index].object.get();
  if (Object* p = Resolve(parent)) {
    o->parent_ = parent;
    o->activeInHierarchy_ = p->activeInHierarchy_;
    p->children_.push_back(h);
  } else {
    roots_.push_back(h);
  }
  return h;
}

Object* World::Resolve(ObjectHandle h) const {
  if (h.index == 0 || h.index >= slots_.size()) return nullptr;
  const Slot& s = slots_[h.index];
  if (s.generation != h.generation) return nullptr;
  return s.object.get();
}

void World::Destroy(ObjectHandle h) {
  Object* o = Resolve(h);
  if (!o || o->destroyPending_) return;
  o->MarkLayoutDirty();  // the layout skips it from now on
  o->destroyPending_ = true;
  pendingDestroy_.push_back(h);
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
    std::erase(roots_, o.handle_);
  }
  const auto index = o.handle_.index;
  Slot& s = slots_[index];
  auto dying = std::move(s.object);
  ++s.generation;
  if (s.generation == 0) s.generation = 1;
  freeSlots_.push_back(index);
  dying.reset();
}

std::vector<ObjectHandle> World::Roots() const { return roots_; }

ObjectHandle World::Find(std::string_view path) const {
  if (path.empty()) return {};
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (auto h : roots_) {
    Object* o = Resolve(h);
    if (!o || o->destroyPending_ || !o->activeSelf() || o->name() != head) continue;
    if (slash == std::string_view::npos) return h;
    ObjectHandle found = o->Find(path.substr(slash + 1));
    if (found) return found;
  }
  if (slash != std::string_view::npos) return {};
  // A plain name: any active object of that name, depth first from the roots.
  ObjectHandle found;
  ForEachActive([&](Object& o) {
    if (!found && o.name() == head) found = o.handle();
  });
  return found;
}

std::vector<ObjectHandle> World::FindWithTag(std::string_view tag) const {
  std::vector<ObjectHandle> out;
  for (std::size_t i = 1; i < slots_.size(); ++i) {
    Object* o = slots_[i].object.get();
    if (o && !o->destroyPending_ && o->tag() == tag && o->activeInHierarchy()) out.push_back(o->handle());
  }
  return out;
}

void World::ForEachActive(const std::function<void(Object&)>& visit) const {
  std::vector<ObjectHandle> stack(roots_.rbegin(), roots_.rend());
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
  return slots_.size() - 1 - freeSlots_.size();
}

void World::RegisterComponent(Component* c) {
  static_assert(std::extent_v<decltype(Component::listSlots_)> == kComponentLists, "a slot per component list");
  c->id_ = nextComponentId_++;
  for (int l = 0; l < kComponentLists; ++l) {
    c->listSlots_[l] = componentLists_[l].size();
    componentLists_[l].push_back(c);
  }
}

void World::UnregisterComponent(Component* c) {
  for (int l = 0; l < kComponentLists; ++l) Unlist(*c, static_cast<ComponentList>(l));
}

void World::Unlist(Component& c, ComponentList list) {
  std::size_t& slot = c.listSlots_[list];
  if (slot == Component::kNotListed) return;
  componentLists_[list][slot] = nullptr;
  slot = Component::kNotListed;
  listGaps_ = true;
}

void World::CloseListGaps() {
  if (!listGaps_) return;
  listGaps_ = false;
  for (int l = 0; l < kComponentLists; ++l) {
    auto& list = componentLists_[l];
    std::erase(list, nullptr);
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->listSlots_[l] = i;
  }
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
void World::ForEachComponent(ComponentList list, F&& f) {
  // Components added during the walk wait for the next frame.
  const auto& items = componentLists_[list];
  const std::size_t count = items.size();
  for (std::size_t i = 0; i < count && i < items.size(); ++i) {
    Component* c = items[i];
    if (c) f(*c);
  }
}

void World::Step(float dt) {
  Time::BeginFrame(dt);
  // 1. input
  Input::BeginFrame();
  // 2. updates
  inUpdate_ = true;
  ForEachComponent(kUpdating, [this](Component& c) {
    if (!c.isActiveAndEnabled()) return;
    if (!c.started_) {
      c.started_ = true;
      c.Start();
      if (!c.isActiveAndEnabled()) return;
    }
    c.Update();
    if (!c.hasUpdate_) Unlist(c, kUpdating);
  });
  inUpdate_ = false;
  // 3. routines
  RunSystems(FramePhase::Routines);
  // 4. frame systems
  const float scaled = Time::deltaTime();
  inSystems_ = true;
  for (auto& [id, system] : systems_)
    if (std::find(systemsToRemove_.begin(), systemsToRemove_.end(), id) == systemsToRemove_.end()) system(scaled);
  inSystems_ = false;
  for (int id : systemsToRemove_) RemoveFrameSystem(id);
  systemsToRemove_.clear();
  for (auto& added : systemsToAdd_) systems_.push_back(std::move(added));
  systemsToAdd_.clear();
  // 5. late updates
  ForEachComponent(kLateUpdating, [this](Component& c) {
    if (!c.started_ || !c.isActiveAndEnabled()) return;
    c.LateUpdate();
    if (!c.hasLateUpdate_) Unlist(c, kLateUpdating);
  });
  RunSystems(FramePhase::AfterLateUpdate);
  // 6. end of frame
  RunSystems(FramePhase::EndOfFrame);
  // 7. deferred destroys
  auto pending = std::move(pendingDestroy_);
  pendingDestroy_.clear();
  for (auto h : pending)
    if (Object* o = Resolve(h)) DestroyNow(*o);
  CloseListGaps();
  // 8. scene loads
  RunSystems(FramePhase::SceneLoads);
}

int World::AddFrameSystem(FrameSystem system) {
  const int id = nextSystemId_++;
  if (inSystems_) systemsToAdd_.emplace_back(id, std::move(system));
  else systems_.emplace_back(id, std::move(system));
  return id;
}

void World::RemoveFrameSystem(int id) {
  std::erase_if(systemsToAdd_, [id](const auto& p) { return p.first == id; });
  if (inSystems_) {
    systemsToRemove_.push_back(id);
    return;
  }
  std::erase_if(systems_, [id](const auto& p) { return p.first == id; });
}

void World::SetApplicationPaused(bool paused) {
  ForEachComponent(kAllComponents, [paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::Quit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  ForEachComponent(kAllComponents, [](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace engine
