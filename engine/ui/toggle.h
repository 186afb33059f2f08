// engine/ui: a toggle (on/off), optionally one of a toggle group, of which at
// most one is on.
//
//   toggle->SetGroup(groupObject);          // or groupInParent="true" in a template
//   auto t = toggle->onValueChanged.AddListener([](bool on) { ... });
//   toggle->SetIsOn(true);                  // turns the others of the group off
//   toggle->SetIsOn(false);                 // code may switch any toggle off
//
// Rules:
// - A click flips the toggle while it is interactable. In a group that does
//   not allow switching off, clicking the toggle that is on keeps it on.
// - `graphic` (a child path) is the check mark: fully shown when on,
//   invisible when off (the fade alpha of it and of every graphic under
//   it, so a mark's label goes with it). `offGraphic`, when set, is the
//   opposite: shown only while off.
// - `onValueChanged` runs only when the value really changes.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<bool> onValueChanged;
  std::string graphic;     // child path of the check mark
  std::string offGraphic;  // child path of what shows while off

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on, bool notify = true);
  void SetGroup(ObjectHandle groupObject);
  ToggleGroup* group() const;

  void Configure(const ComponentDesc& spec) override;
  void Start() override;
  void OnDestroy() override;
  void OnPointerClick(PointerEventData& e) override;

 private:
  void RefreshGraphic();
  bool isOn_ = false;
  bool groupInParent_ = false;
  ObjectHandle group_;
};

class ToggleGroup : public Component, public Configurable {
 public:
  bool allowSwitchOff = false;

  void Configure(const ComponentDesc& spec) override;
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff();

 private:
  friend class Toggle;
  void Add(Toggle* t);
  void Remove(Toggle* t);
  void NotifyToggleOn(Toggle* t);
  std::vector<Toggle*> toggles_;
};

}  // namespace engine::ui
