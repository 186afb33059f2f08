/*
 * Keeps the scene tree and the components on its objects. Parents and children refer to each other
 * by handle, resolved at each use, so a destroyed relative reads as absent. Active state is pushed
 * down the tree when it changes, while world matrices are pulled: setters write only the local
 * transform, and Placement rebuilds a cached matrix when it is next read. Changes to order, parent
 * or active state also mark the topmost canvas above for layout.
 */
#include "engine/scene/object.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/scene/world_internal.h"

namespace engine {

ObjectHandle ObjectHandle::Find(std::string_view path) const {
  const Object* o = Get();
  return o ? o->Find(path) : ObjectHandle{};
}

void ObjectHandle::SetActive(bool active) const {
  if (Object* o = Get()) o->SetActive(active);
}

void ObjectHandle::SetAsLastSibling() const {
  if (Object* o = Get()) o->SetAsLastSibling();
}

Object::Object(World& world, ObjectHandle handle, std::string name)
    : world_(world), handle_(handle), name_(std::move(name)) {}

Object::~Object() = default;

// Stops where the result is unchanged, since everything below depends only on it. Relists
// components but calls no hooks itself; PropagateActive reports the change to the world once the
// whole subtree is up to date.
void Object::RefreshActiveInHierarchy() {
  const Object* p = parent_.Get();
  const bool now = active_ && (!p || p->activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (auto& c : components_) world_.RelistLive(*c);
  for (auto& h : children_)
    if (Object* c = h.Get()) c->RefreshActiveInHierarchy();
}

void Object::SetActive(bool active) {
  if (active_ == active) return;
  const bool was = activeInHierarchy();
  active_ = active;
  MarkLayoutDirty();
  RefreshActiveInHierarchy();
  PropagateActive(was);
}

void Object::PropagateActive(bool wasActive) {
  const bool now = activeInHierarchy();
  // An object switched on under an inactive parent changes only its own flag, so nothing is
  // reported.
  if (now != wasActive) world_.OnHierarchyActiveChanged(*this, now);
}

void Object::SetParent(ObjectHandle parent, bool worldPositionStays) {
  if (parent == parent_) {
    SetAsLastSibling();
    return;
  }
  // Refuse cycles.
  for (Object* p = parent.Get(); p; p = p->parent_.Get())
    if (p == this) return;
  const bool wasActive = activeInHierarchy();
  // Copied before relinking, because the matrix depends on the current parent.
  const glm::mat4 worldM = WorldMatrix();
  // Both trees: the one it leaves and the one it joins.
  MarkLayoutDirty();
  if (Object* old = parent_.Get()) {
    std::erase(old->children_, handle_);
  } else {
    std::erase(world_.state_->roots, handle_);
  }
  parent_ = parent;
  if (Object* p = parent_.Get()) {
    p->children_.push_back(handle_);
  } else {
    // A stale parent handle counts as none: it is reset and the object becomes a root.
    parent_ = {};
    world_.state_->roots.push_back(handle_);
  }
  RefreshActiveInHierarchy();
  MarkLayoutDirty();
  if (worldPositionStays) {
    glm::mat4 parentInv(1.0f);
    if (Object* p = parent_.Get()) parentInv = p->InverseWorldMatrix();
    // Expresses the old world placement in the new parent's space: with world x 12 and an
    // unrotated, unscaled parent at x 10, local x becomes 2.
    const glm::mat4 local = parentInv * worldM;
    transform_.localPosition = glm::vec3(local[3]);
    glm::vec3 s(glm::length(glm::vec3(local[0])), glm::length(glm::vec3(local[1])),
                glm::length(glm::vec3(local[2])));
    transform_.localScale = s;
    // Dividing by the scale leaves pure rotation axes; a zero scale divides by 1 instead, which
    // avoids NaN.
    glm::mat3 r(glm::vec3(local[0]) / (s.x == 0 ? 1 : s.x), glm::vec3(local[1]) / (s.y == 0 ? 1 : s.y),
                glm::vec3(local[2]) / (s.z == 0 ? 1 : s.z));
    transform_.localRotation = glm::quat_cast(r);
  }
  PropagateActive(wasActive);
}

Object* Object::child(std::size_t i) const {
  return i < children_.size() ? children_[i].Get() : nullptr;
}

int Object::GetSiblingIndex() const {
  const auto& list = parent_.Get() ? parent_.Get()->children_ : world_.state_->roots;
  auto it = std::find(list.begin(), list.end(), handle_);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Object::SetSiblingIndex(int index) {
  auto& list = parent_.Get() ? parent_.Get()->children_ : world_.state_->roots;
  std::erase(list, handle_);
  // Clamped after the object has left the list: among four siblings, index 9 becomes 3, the last
  // place. SetAsLastSibling relies on this with its huge index.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, handle_);
  MarkLayoutDirty();
}

void Object::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Object::SetAsFirstSibling() { SetSiblingIndex(0); }

// Matches one path part per level among direct children, taking the first of that name without
// backtracking. Children waiting to be destroyed are skipped, so a new child of the same name is
// found. An empty path gives a null handle.
ObjectHandle Object::Find(std::string_view path) const {
  const Object* cur = this;
  std::size_t start = 0;
  if (path.empty()) return {};
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string_view part =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    const Object* next = nullptr;
    for (auto& h : cur->children_) {
      const Object* c = h.Get();
      if (c && !c->destroyPending_ && c->name_ == part) {
        next = c;
        break;
      }
    }
    if (!next) return {};
    cur = next;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return cur->handle_;
}

Object& Object::root() {
  Object* o = this;
  while (Object* p = o->parent_.Get()) o = p;
  return *o;
}

std::string Object::path() const {
  std::string p = name_;
  for (const Object* o = parent_.Get(); o; o = o->parent_.Get()) p = o->name_ + "/" + p;
  return p;
}

// Brings the ancestors up to date first, then compares what the cached matrix was built from. A
// moved parent gets a new version, which makes each child rebuild at its own next read. The parent
// handle is compared too, since two parents can have equal versions.
const Object::WorldPlacement& Object::Placement() const {
  const Object* p = world_.state_->Resolve(parent_);
  const WorldPlacement* above = p ? &p->Placement() : nullptr;
  const ObjectHandle parent = p ? parent_ : ObjectHandle{};
  const std::uint64_t parentVersion = above ? above->version : 0;
  WorldPlacement& c = placement_;
  if (c.version == 0 || c.parent != parent || c.parentVersion != parentVersion || !(c.local == transform_)) {
    c.world = above ? above->world * transform_.LocalMatrix() : transform_.LocalMatrix();
    c.local = transform_;
    c.parent = parent;
    c.parentVersion = parentVersion;
    ++c.version;
    c.inverseMade = false;
  }
  return c;
}

// Inverts only on demand, once per version. The reference points into the cache, so a later read
// after a move changes what it shows.
const glm::mat4& Object::InverseWorldMatrix() const {
  const WorldPlacement& c = Placement();
  if (!c.inverseMade) {
    placement_.inverse = glm::inverse(c.world);
    placement_.inverseMade = true;
  }
  return c.inverse;
}

glm::vec3 Object::position() const { return glm::vec3(Placement().world[3]); }

void Object::SetPosition(const glm::vec3& world) {
  if (Object* p = parent_.Get()) {
    transform_.localPosition = glm::vec3(p->InverseWorldMatrix() * glm::vec4(world, 1.0f));
  } else {
    transform_.localPosition = world;
  }
}

// Multiplies the local rotations up the chain instead of reading the matrix, so scale does not
// enter.
glm::quat Object::rotation() const {
  glm::quat q = transform_.localRotation;
  for (const Object* o = parent_.Get(); o; o = o->parent_.Get()) q = o->transform_.localRotation * q;
  return q;
}

void Object::SetRotation(const glm::quat& world) {
  if (Object* p = parent_.Get()) {
    transform_.localRotation = glm::inverse(p->rotation()) * world;
  } else {
    transform_.localRotation = world;
  }
}

// Multiplies per axis and ignores rotation: local 3 under a parent of 2 gives 6.
glm::vec3 Object::lossyScale() const {
  glm::vec3 s = transform_.localScale;
  for (const Object* o = parent_.Get(); o; o = o->parent_.Get()) s *= o->transform_.localScale;
  return s;
}

// Walks to the root and keeps the last canvas met, the topmost; without one, nothing is marked.
void Object::MarkLayoutDirty() {
  // Through the own world, not World::Get(): marks also come while the
  // world shuts down. A tree waiting to be destroyed was marked when that
  // was asked for; what happens inside it until then changes nothing.
  Object* top = nullptr;
  for (Object* o = this; o; o = world_.Resolve(o->parent_)) {
    if (o->destroyPending_) return;
    if (o->slots_[static_cast<std::size_t>(ComponentSlot::Canvas)]) top = o;
  }
  if (top) top->layoutDirty_ = true;
}

void Object::AttachComponent(std::unique_ptr<Component> c) {
  c->object_ = this;
  c->handle_ = handle_;
  Component* raw = c.get();
  if (const auto slot = static_cast<std::size_t>(raw->cacheSlot()); slot != 0 && !slots_[slot]) slots_[slot] = raw;
  components_.push_back(std::move(c));
  lookups_.clear();
  world_.RegisterComponent(raw);
  raw->Awake();
  // Awake may already have run OnEnable through SetEnabled; enabledCalled_ prevents a second call.
  if (activeInHierarchy() && raw->enabled_ && !raw->enabledCalled_) {
    raw->enabledCalled_ = true;
    raw->OnEnable();
  }
}

void Object::RemoveComponent(Component* component) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [&](const auto& p) { return p.get() == component; });
  if (it == components_.end()) return;
  // The slot passes to the next of its kind before OnDestroy runs, so that
  // sees the object as it will be.
  if (const auto slot = static_cast<std::size_t>(component->cacheSlot()); slot != 0 && slots_[slot] == component) {
    slots_[slot] = nullptr;
    for (auto& other : components_)
      if (other.get() != component && static_cast<std::size_t>(other->cacheSlot()) == slot) {
        slots_[slot] = other.get();
        break;
      }
  }
  world_.UnregisterComponent(component);
  component->OnDestroy();
  world_.ComponentGone(*component);
  // Erasing destroys the component, so it comes after the calls that still use it.
  components_.erase(it);
  lookups_.clear();
}

}  // namespace engine
