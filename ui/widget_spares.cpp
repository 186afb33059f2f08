/*
 * Recycles widgets made from templates instead of destroying them. The first copy adopted of a
 * kind is captured as its pristine state; Give hides a returned widget, restores that state and
 * stores it as a spare, which TakeSpare lends out again. lent_ links each widget to its kind, and
 * without such a link Give destroys the widget. Timed returns wait in due_ until GiveDue is
 * called.
 */
#include "ui/widget_spares.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

// Visits a parent before its children, in child order. Capture and Restore both rely on this to
// match nodes by index: a root A with children B and D, where B holds C, gives A, B, C, D as 0 to
// 3.
template <class Visit>
void DepthFirst(engine::Object& o, Visit&& visit) {
  visit(o);
  for (engine::ObjectHandle h : o.children())
    if (engine::Object* c = h.Get()) DepthFirst(*c, visit);
}

// Room for the widgets of a busy station, taken when the set and each kind
// are made: handing out and giving back then never grow a list.
constexpr std::size_t kRoom = 16;

}  // namespace

CWidgetSpares::CWidgetSpares() {
  lent_.reserve(kRoom);
  due_.reserve(kRoom);
}

// The has... flags record which components a node carries, so Restore can tell when a widget's
// make-up has changed. A dead widget leaves `out` empty.
void CWidgetSpares::Capture(engine::ObjectHandle widget, std::vector<NodeState>& out) {
  out.clear();
  engine::Object* root = widget.Get();
  if (!root) return;
  DepthFirst(*root, [&](engine::Object& o) {
    NodeState s;
    s.active = o.activeSelf();
    s.position = o.transform().localPosition;
    s.rotation = o.transform().localRotation;
    s.scale = o.transform().localScale;
    if (auto* rt = o.GetComponent<engine::ui::RectTransform>()) {
      s.hasRect = true;
      s.anchoredPosition = rt->anchoredPosition;
      s.sizeDelta = rt->sizeDelta;
    }
    if (auto* g = o.GetComponent<engine::ui::Graphic>()) {
      s.hasGraphic = true;
      s.colour = g->color;
    }
    if (auto* t = o.GetComponent<engine::ui::Text>()) {
      s.hasText = true;
      s.text = t->text;
    }
    if (auto* img = o.GetComponent<engine::ui::Image>()) {
      s.hasImage = true;
      s.sprite = img->sprite;
      s.fill = img->fillAmount;
    }
    if (auto* group = o.GetComponent<engine::ui::CanvasGroup>()) {
      s.hasGroup = true;
      s.alpha = group->alpha;
    }
    out.push_back(std::move(s));
  });
}

// True only if the tree still has the captured nodes and components. With 4 captured nodes, a
// fifth trips the bounds check; with one gone, i ends at 3 and the last comparison fails. Nodes
// written before a mismatch stay written, so a failed widget must not be reused.
bool CWidgetSpares::Restore(engine::ObjectHandle widget, const std::vector<NodeState>& pristine) {
  engine::Object* root = widget.Get();
  if (!root) return false;
  std::size_t i = 0;
  bool same = true;
  DepthFirst(*root, [&](engine::Object& o) {
    if (!same || i >= pristine.size()) {
      same = false;
      return;
    }
    const NodeState& s = pristine[i++];
    // Tweens are stopped before the values are written, or a running one would overwrite them
    // later.
    engine::Tweens::Kill(o.handle());
    // The root is left out because Give has just hidden it; TakeSpare applies its captured state
    // when the widget is lent again.
    if (&o != root) o.SetActive(s.active);
    o.transform().localPosition = s.position;
    o.transform().localRotation = s.rotation;
    o.transform().localScale = s.scale;
    auto* rt = o.GetComponent<engine::ui::RectTransform>();
    auto* g = o.GetComponent<engine::ui::Graphic>();
    auto* t = o.GetComponent<engine::ui::Text>();
    auto* img = o.GetComponent<engine::ui::Image>();
    auto* group = o.GetComponent<engine::ui::CanvasGroup>();
    if (s.hasRect != (rt != nullptr) || s.hasGraphic != (g != nullptr) || s.hasText != (t != nullptr) ||
        s.hasImage != (img != nullptr) || s.hasGroup != (group != nullptr)) {
      same = false;
      return;
    }
    if (rt) {
      rt->anchoredPosition = s.anchoredPosition;
      rt->sizeDelta = s.sizeDelta;
    }
    if (g) g->color = s.colour;
    if (t) t->text = s.text;
    if (img) {
      img->sprite = s.sprite;
      img->fillAmount = s.fill;
    }
    if (group) group->alpha = s.alpha;
  });
  return same && i == pristine.size();
}

// Lent entries keep a pointer to the Kind returned here, so kinds_ must not move its elements when
// it grows.
CWidgetSpares::Kind& CWidgetSpares::KindOf(std::string_view templateName) {
  auto it = kinds_.find(templateName);
  if (it == kinds_.end()) {
    it = kinds_.emplace(std::string(templateName), Kind{}).first;
    it->second.spare.reserve(kRoom);
  }
  return it->second;
}

engine::ObjectHandle CWidgetSpares::TakeSpare(Kind& kind, engine::ObjectHandle parent) {
  while (!kind.spare.empty()) {
    engine::ObjectHandle h = kind.spare.back();
    kind.spare.pop_back();
    engine::Object* o = h.Get();
    // A spare can be destroyed while it waits, for instance along with its parent, so dead handles
    // are dropped until a live one turns up.
    if (!o || o->destroyed()) continue;
    if (o->parentObject() != parent.Get()) o->SetParent(parent, false);
    o->SetAsLastSibling();
    // front() is the root's state. It exists because a widget becomes a spare only after Restore
    // has matched at least the root.
    o->SetActive(kind.pristine.front().active);
    return Adopt(kind, h);
  }
  return {};
}

engine::ObjectHandle CWidgetSpares::Adopt(Kind& kind, engine::ObjectHandle made) {
  if (!made) return {};
  // Taken from the first copy only, so that copy must be adopted before its texts, colours or
  // positions are changed.
  if (kind.pristine.empty()) Capture(made, kind.pristine);
  // Clears out widgets that died without being given back, which would otherwise pile up in the
  // list.
  std::erase_if(lent_, [](const Lent& l) { return !l.widget.IsValid(); });
  lent_.push_back({made, &kind});
  return made;
}

engine::ObjectHandle CWidgetSpares::AdoptMade(Kind& kind, engine::ObjectHandle made) {
  // An object remembers a component look-up the first time it is asked. A
  // copy that is not the template's first is read through once now, in the
  // frame that built it, so its give-back later looks up without growing.
  if (!kind.pristine.empty()) Capture(made, scratch_);
  return Adopt(kind, made);
}

// A widget has at most one pending return; a later call replaces the earlier time.
void CWidgetSpares::GiveAt(engine::ObjectHandle widget, double at) {
  std::erase_if(due_, [&](const Due& d) { return d.widget == widget; });
  due_.push_back({widget, at});
}

// The last entry fills the freed slot, so i stays put to check it. With times 1, 5, 2 and now at
// 3, the first goes, 2 moves into slot 0 and goes next, and 5 stays.
void CWidgetSpares::GiveDue(double now) {
  for (std::size_t i = 0; i < due_.size();) {
    if (due_[i].at > now) {
      ++i;
      continue;
    }
    // Copied and removed before Give, which itself erases from due_.
    const engine::ObjectHandle widget = due_[i].widget;
    due_[i] = due_.back();
    due_.pop_back();
    Give(widget);
  }
}

void CWidgetSpares::Give(engine::ObjectHandle widget) {
  // Cancels a pending timed return, which could otherwise take the widget back after it has been
  // lent again.
  std::erase_if(due_, [&](const Due& d) { return d.widget == widget; });
  engine::Object* o = widget.Get();
  if (!o) return;
  auto it = std::find_if(lent_.begin(), lent_.end(), [&](const Lent& l) { return l.widget == widget; });
  // Read before the swap below overwrites the entry.
  Kind* kind = it == lent_.end() ? nullptr : it->kind;
  if (it != lent_.end()) {
    *it = lent_.back();
    lent_.pop_back();
  }
  o->SetActive(false);
  if (!kind || o->destroyed() || !Restore(widget, kind->pristine)) {
    engine::World::Get().Destroy(widget);
    return;
  }
  kind->spare.push_back(widget);
}

// May include spares that were destroyed while waiting, since only TakeSpare drops those.
std::size_t CWidgetSpares::SpareCount(const std::string& templateName) const {
  auto it = kinds_.find(templateName);
  return it == kinds_.end() ? 0 : it->second.spare.size();
}
