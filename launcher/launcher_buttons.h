// The launcher screen's buttons, found by child path under "Canvas/ResCheck"
// and wired to the launcher's handlers.
//
// A click on a bound control presses it; Press("PolicyPop/ButtonOK") does
// the same from code (the program's --agree-privacy). A press acts only on
// a bound button that is shown and interactable.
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
