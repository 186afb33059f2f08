// The INI reader: any text parses, and what it writes parses to the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/formats/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::IniFile ini;
  ini.Parse(std::string(reinterpret_cast<const char*>(data), size));
  ini.Get("SvrResVer", "ResVer", "");
  ini.Get("Config", "ZipResVer", "1000");
  ini.Set("AppConfig", "UnzipVer", "1000");
  const std::string written = ini.ToString();
  engine::IniFile back;
  back.Parse(written);
  if (back.ToString() != written) std::abort();
  return 0;
}
