// The launcher screen's buttons, found by child path under "Canvas/ResCheck"
// and wired to the launcher's handlers.
//
// For now a press is a call of Press("PolicyPop/ButtonOK") (tests, the
// program's --agree-privacy); WireLauncherButtons is the one place that will
// attach the UI toolkit's pointer listeners instead. A press acts like a
// click: only on a bound button that is shown and interactable.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/scene/handle.h"

class Luancher;

class LauncherButtons {
 public:
  void Bind(engine::ObjectHandle screen, const std::string& path, std::function<void()> onClick);
  bool Press(const std::string& path);
  void SetInteractable(const std::string& path, bool interactable);
  bool IsInteractable(const std::string& path) const;

 private:
  struct Entry {
    engine::ObjectHandle object;
    std::function<void()> onClick;
    bool interactable = true;
  };
  std::map<std::string, Entry> buttons_;
};

// Binds the privacy popup's buttons and the two pages' close buttons.
void WireLauncherButtons(Luancher& launcher, engine::ObjectHandle resCheck);
