// The sound table "AudioCsv.txt": sound id -> the clip's asset name in
// "audio.resource".
//
//   const CAudioData* sound = nullptr;
//   if (CGameDataMgr::Instance().AudioDataMgr.GetAudioData(1000, sound)) play(sound->AudioName);
#pragma once

#include <cstdint>
#include <string>

#include "data/table_dictionary.h"

struct CAudioData {
  std::uint32_t AudioID = 0;
  std::string AudioName;
};

class CAudioDataMgr {
 public:
  void LoadAudioDataFile();
  // Found flag; OutAudioData is nullptr on a miss.
  bool GetAudioData(std::uint32_t ID, const CAudioData*& OutAudioData) const;

  TableDictionary<std::uint32_t, CAudioData> AudioDataDictionary;
};
