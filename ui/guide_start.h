// What a screen asks of the tutorial overlay: start one of its groups.
//
//   StartGuideGroup(5000);   // shows the overlay with that group
#pragma once

class IGuideStart {
 public:
  virtual ~IGuideStart() = default;
  virtual void InitGuideID(int GuideID) = 0;
};

// Through the panel registry; nothing when the overlay cannot be made.
void StartGuideGroup(int GuideID);
