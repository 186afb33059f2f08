/*
 * Turns each row of the sound table into a record keyed by its id, and answers lookups from that
 * dictionary.
 */
#include "data/audio_data_mgr.h"

#include "data/table_row.h"

void CAudioDataMgr::LoadAudioDataFile() {
  LoadTableRows("AudioCsv.txt", "CAudioDataMgr::LoadAudioDataFile", [&](const CTableRow& row) {
    auto audio = std::make_unique<CAudioData>();
    audio->AudioID = row.Get<std::uint32_t>(0);
    audio->AudioName = row.Get<std::string>(1);
    // Copied out first, because the record is moved away in the call below.
    const std::uint32_t id = audio->AudioID;
    AddTableRecord(AudioDataDictionary, id, std::move(audio), row, 0);
  });
}

bool CAudioDataMgr::GetAudioData(std::uint32_t ID, const CAudioData*& OutAudioData) const {
  OutAudioData = AudioDataDictionary.Find(ID);
  return OutAudioData != nullptr;
}
