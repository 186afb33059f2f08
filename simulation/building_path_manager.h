// Paths and spawn points of the station. Least version: no paths yet.
#pragma once

class CBuildingPathManager {
 public:
  static CBuildingPathManager& GetInstance();
  void DestoryBuildingPahtManager() {}
};
