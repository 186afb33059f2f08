// The game clock. Least version: keeps no time yet.
#pragma once

#include <cstdint>

class CGameTimeManger {
 public:
  static CGameTimeManger& GetInstance();
  void LoadGameTime();
  void SaveGameTime();
  void InitGameTime(std::uint64_t OfflineTime);
  void Update();
  void DestoryGameTimeManager();
};
