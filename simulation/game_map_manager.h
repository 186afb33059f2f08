// The map manager. Least version: no buildings yet.
#pragma once

class CGameMapManager {
 public:
  static CGameMapManager& GetInstance();
  void LoadMapData(int mapId);
  void LoadGameMap();
  void DestoryGame();
  int CurMapId() const { return curMapId_; }

 private:
  int curMapId_ = 0;
};
