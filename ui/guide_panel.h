// What the screens below the tutorial need of it: start one tutorial group
// on the tutorial panel of the registry, without knowing the panel's class.
//
//   if (!player.IsGuideID(2000)) ShowGuideGroup(2000);
//
// Rules:
// - The tutorial panel implements IGuidePanel; the registry makes it on
//   first request. A group asked for while another runs waits its turn.
// - The callers test whether the group is done; this starts it regardless.
#pragma once

class IGuidePanel {
 public:
  virtual ~IGuidePanel() = default;
  virtual void InitGuideID(int GuideID) = 0;
};

// False, with an error line, when the registry has no tutorial panel.
bool ShowGuideGroup(int GuideID);
