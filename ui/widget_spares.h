// Spare copies of the small widgets that come and go all the time (the
// overhead indicators, the income prompts): one that has done its job is
// hidden and kept, and the next of its template takes it back looking as the
// template made it, so showing one builds no objects once warm.
//
//   engine::ObjectHandle w = spares_.Take("Talk_head", layer, [&] { return InstantiateUI("Talk_head", layer); });
//   ...
//   spares_.Give(w);   // hidden now; its tweens stop; the next Take may hand it out
//   spares_.GiveAt(w, engine::Time::time() + 1.0);   // the same, once the owner's
//   spares_.GiveDue(engine::Time::time());           // per-frame call reaches that time
//
// Rules:
// - A taken widget is active and the last child of `parent`, with every
//   object of it as the template left it: active flags, local transforms,
//   rect placement, texts, sprites, colours, fill amounts and group alphas.
// - Give hides the widget at once and stops the tweens on it and its
//   children (without their completions). A widget this set did not hand
//   out, or one whose tree no longer has its template's shape, is destroyed
//   instead.
// - Spares live under the parent they were last shown in; a spare destroyed
//   with its parent is skipped.
// - A give-back set for later is dropped when the widget is given back
//   before it; a later one for the same widget replaces it.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/handle.h"

class CWidgetSpares {
 public:
  CWidgetSpares();
  // `make` builds a new one from the template when no spare is left.
  template <class MakeFn>
  engine::ObjectHandle Take(std::string_view templateName, engine::ObjectHandle parent, MakeFn&& make) {
    Kind& kind = KindOf(templateName);
    if (engine::ObjectHandle spare = TakeSpare(kind, parent)) return spare;
    return AdoptMade(kind, make());
  }
  void Give(engine::ObjectHandle widget);
  // Gives `widget` back once GiveDue is called with a time at or past `at`
  // (game time: no callback held per widget).
  void GiveAt(engine::ObjectHandle widget, double at);
  void GiveDue(double now);
  // Spares kept for `templateName` (tests).
  std::size_t SpareCount(const std::string& templateName) const;

 private:
  // One object of a widget as the template made it, in depth-first order.
  struct NodeState {
    bool active = true;
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1.0f};
    bool hasRect = false;
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{0.0f};
    bool hasGraphic = false;
    glm::vec4 colour{1.0f};
    bool hasText = false;
    std::string text;
    bool hasImage = false;
    std::string sprite;
    float fill = 1.0f;
    bool hasGroup = false;
    float alpha = 1.0f;
  };
  struct Kind {
    std::vector<NodeState> pristine;
    std::vector<engine::ObjectHandle> spare;
  };
  struct Lent {
    engine::ObjectHandle widget;
    Kind* kind = nullptr;
  };
  struct Due {
    engine::ObjectHandle widget;
    double at = 0;
  };
  Kind& KindOf(std::string_view templateName);
  engine::ObjectHandle TakeSpare(Kind& kind, engine::ObjectHandle parent);
  engine::ObjectHandle Adopt(Kind& kind, engine::ObjectHandle made);
  // A copy just built from the template.
  engine::ObjectHandle AdoptMade(Kind& kind, engine::ObjectHandle made);
  static void Capture(engine::ObjectHandle widget, std::vector<NodeState>& out);
  // False when the tree's shape differs from `pristine`.
  static bool Restore(engine::ObjectHandle widget, const std::vector<NodeState>& pristine);

  std::map<std::string, Kind, std::less<>> kinds_;
  std::vector<Lent> lent_;
  std::vector<Due> due_;
  std::vector<NodeState> scratch_;
};
