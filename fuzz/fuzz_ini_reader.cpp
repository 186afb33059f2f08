// The INI reader: any text parses, and the values the game reads and writes
// survive a save and a read-back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/formats/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::IniFile ini;
  ini.Parse(std::string(reinterpret_cast<const char*>(data), size));
  ini.Set("AppConfig", "UnzipVer", "1000");
  engine::IniFile back;
  back.Parse(ini.ToString());
  const char* keys[][2] = {{"SvrResVer", "ResVer"}, {"SvrResVer", "FormalLuancher"}, {"Config", "ZipResVer"},
                           {"AppConfig", "UnzipVer"}, {"AppConfig", "AgreePrivacy"}};
  for (auto& k : keys)
    if (back.Find(k[0], k[1]) != ini.Find(k[0], k[1])) std::abort();
  return 0;
}
