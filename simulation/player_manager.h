// The character manager. Least version: no characters yet.
#pragma once

class CPlayerManager {
 public:
  static CPlayerManager& GetInstance();
  void Update() {}
  void DestoryPalyerManager() {}
};
