/*
 * Keeps an on/off state, shows it through the alpha of two child graphics, and lets a group hold
 * its members to one choice. A click goes through OnPointerClick to SetIsOn, which has the group
 * switch the others off before it refreshes the graphics and calls listeners. The toggle refers to
 * its group by handle, while the group holds plain pointers to its toggles.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/properties/property_parse.h"
#include "engine/scene/object.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

void Toggle::Configure(const ComponentDesc& spec) {
  ConfigureSelectable(spec);
  // Set directly, without telling a group or the graphics; Start and SetGroup catch up on that.
  isOn_ = props::Bool(spec.properties, "isOn", isOn_);
  graphic = props::String(spec.properties, "graphic", graphic);
  offGraphic = props::String(spec.properties, "offGraphic", offGraphic);
  groupInParent_ = props::Bool(spec.properties, "groupInParent", groupInParent_);
}

void Toggle::Start() {
  // A group assigned before Start is kept; otherwise the nearest ancestor with one is used.
  if (groupInParent_ && !group_) {
    for (Object* p = object().parentObject(); p; p = p->parentObject())
      if (p->GetComponent<ToggleGroup>()) {
        SetGroup(p->handle());
        break;
      }
  }
  RefreshGraphic();
}

void Toggle::OnDestroy() {
  // The group's plain pointer to this toggle must go before the toggle does.
  if (auto* g = group()) g->Remove(this);
}

ToggleGroup* Toggle::group() const {
  Object* o = group_.Get();
  return o ? o->GetComponent<ToggleGroup>() : nullptr;
}

void Toggle::SetGroup(ObjectHandle groupObject) {
  if (auto* old = group()) old->Remove(this);
  group_ = groupObject;
  if (auto* g = group()) {
    g->Add(this);
    // A toggle that joins while on wins over the members already on.
    if (isOn_) g->NotifyToggleOn(this);
  }
}

void Toggle::SetIsOn(bool on, bool notify) {
  if (isOn_ == on) return;
  auto* g = group();
  isOn_ = on;
  if (on && g) g->NotifyToggleOn(this);
  RefreshGraphic();
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  auto* g = group();
  // This limits clicks only: SetIsOn(false) and SetAllTogglesOff can still leave the group with
  // nothing on.
  if (isOn_ && g && !g->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

void Toggle::RefreshGraphic() {
  // A mark and its label come and go together.
  auto fade = [this](const std::string& path, float alpha) {
    if (path.empty()) return;
    Object* o = object().Find(path).Get();
    if (!o) return;
    std::vector<Graphic*> graphics;
    o->GetComponentsInChildren(graphics);
    // Only alpha changes, so the objects stay active and keep their colour.
    for (Graphic* gr : graphics) gr->fadeColor.a = alpha;
  };
  fade(graphic, isOn_ ? 1.0f : 0.0f);
  fade(offGraphic, isOn_ ? 0.0f : 1.0f);
}

void ToggleGroup::Configure(const ComponentDesc& spec) {
  allowSwitchOff = props::Bool(spec.properties, "allowSwitchOff", allowSwitchOff);
}

void ToggleGroup::Add(Toggle* t) {
  if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Remove(Toggle* t) { std::erase(toggles_, t); }

void ToggleGroup::NotifyToggleOn(Toggle* on) {
  // SetIsOn can run listeners that add or remove toggles, which would upset a loop over toggles_
  // itself. The nested calls pass false, so they never come back here.
  auto copy = toggles_;
  for (Toggle* t : copy)
    if (t != on && t->isOn()) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : toggles_)
    if (t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff() {
  auto copy = toggles_;
  for (Toggle* t : copy) t->SetIsOn(false);
}

}  // namespace engine::ui
