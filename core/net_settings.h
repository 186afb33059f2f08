// Where the game server family is and who this device is: settings, never
// built into the program. Read from "NetConfig.ini" in the data folder,
// each value replaced by an environment variable when that is set:
//
//   [Net]
//   LoginServerIp=127.0.0.1     FIRESTATION_LOGIN_SERVER   (numeric IPv4; default none)
//   LoginServerPort=19701       FIRESTATION_LOGIN_PORT
//   DeviceId=...                FIRESTATION_DEVICE_ID      (sent with the visitor login)
//
// Without a login server address the game cannot log in to a server, which
// the shipped game never tries. Main thread only.
#pragma once

#include <string>

struct NetSettings {
  static constexpr const char* FileName = "NetConfig.ini";
  static constexpr int DefaultLoginServerPort = 19701;

  std::string loginServerIp;
  int loginServerPort = DefaultLoginServerPort;
  std::string deviceId;

  // Read once, on first use.
  static const NetSettings& Get();
  // Tests: replaces the settings until Reset().
  static void Set(NetSettings settings);
  static void Reset();
};
