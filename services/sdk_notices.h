// What the outside services ask the player to read: a short toast and the
// SDK's notices with an OK button. The services sit below the panels, so
// they only call these sets; the wiring connects them to the HUD's toast
// and the confirm dialog.
//
//   CSdkNotices::GetInstance().Toast.Invoke("广告正在播放中...");
//   CSdkNotices::GetInstance().OpenConfirm.Invoke(text, [] { quit(); });   // or an empty action
//
// Without listeners nothing shows (headless unit tests). Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/listeners/listener_set.h"

class CSdkNotices {
 public:
  static CSdkNotices& GetInstance();
  // Tests and the hand-over: a fresh object with no listeners.
  static void ResetInstance();

  CListenerSet<const std::string&> Toast;
  // The notice's text and what its OK button does (may be empty).
  CListenerSet<const std::string&, const std::function<void()>&> OpenConfirm;
  CListenerSet<> CloseConfirm;
};
