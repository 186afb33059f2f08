/*
 * Matches live cameras to the views that show their textures, and counts the frames in which each
 * name was shown. Cameras and views enter and leave plain pointer lists through Track; Shown
 * derives the current pairs from them on each call, and CountFrame adds one per pair.
 */
#include "engine/camera/render_targets.h"

#include <algorithm>
#include <map>

#include "engine/camera/camera.h"
#include "engine/scene/object.h"

namespace engine {
namespace {

// Being a local static, the map is built on first use, whatever the order of static
// initialisation.
std::map<std::string, std::uint64_t>& Counts() {
  static std::map<std::string, std::uint64_t> counts;
  return counts;
}

std::vector<const Camera*>& Cameras() {
  static std::vector<const Camera*> cameras;
  return cameras;
}

std::vector<const RenderTargetView*>& Views() {
  static std::vector<const RenderTargetView*> views;
  return views;
}

template <class T>
void Keep(std::vector<const T*>& list, const T* item, bool alive) {
  if (alive) list.push_back(item);
  else std::erase(list, item);
}

}  // namespace

std::vector<RenderTargets::Target> RenderTargets::Shown() {
  std::vector<Target> out;
  for (const Camera* cam : Cameras()) {
    if (cam->targetTexture.empty() || !cam->isActiveAndEnabled() || cam->object().destroyed()) continue;
    const std::string& name = cam->targetTexture;
    // Only accepted targets block a name, so a disabled first camera lets a later one fill it.
    if (std::any_of(out.begin(), out.end(), [&](const Target& t) { return t.name == name; })) continue;
    const bool shown =
        std::any_of(Views().begin(), Views().end(), [&](const RenderTargetView* v) { return v->ShowsTarget(name); });
    if (shown) out.push_back({name, cam});
  }
  return out;
}

void RenderTargets::Track(const Camera* camera, bool alive) { Keep(Cameras(), camera, alive); }
void RenderTargets::Track(const RenderTargetView* view, bool alive) { Keep(Views(), view, alive); }

std::uint64_t RenderTargets::DrawCount(const std::string& name) {
  auto it = Counts().find(name);
  // Looking up with find keeps a query from adding an entry.
  return it == Counts().end() ? 0 : it->second;
}

void RenderTargets::CountFrame() {
  for (const Target& t : Shown()) ++Counts()[t.name];
}

// The tracked pointers stay, since their objects may outlive a reset.
void RenderTargets::Reset() { Counts().clear(); }

}  // namespace engine
