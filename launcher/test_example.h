// A developer's test component: exercises the network reachability, the
// network client and a login message reader by hand. The game's scenes do
// not use it; "TestExample.scene" holds it for a developer to load.
//
// It never fetches or runs a script from a server: downloaded code is not
// run. It can fetch a scene bundle from a developer's server and load its
// scene "Scene" (LoadSceneFromServer; nothing starts it).
#pragma once

#include <cstdint>
#include <string>

#include "core/u_message.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"

class testExample : public engine::Component {
 public:
  // Logs "当前用的是wifi" when the network is reachable through a LAN.
  void Start() override;
  // Closes the game-server connection.
  void OnDestroy() override;

  // A handler of the dispatcher's form: reads an int32 player id and a text,
  // logs them; nothing registers it.
  bool RoleLoginMsg(std::uint32_t _msgType, UMessage& _msg);
  void testadd(int a, int b);
  void change2GameScene() { testadd(3, 5); }
  void LoadAssetbundleExample() {}

  // The developer's scene bundle: m_PathURL1's folder and bundle name. The
  // host is a setting (SetDevServer).
  static std::string m_PathURL1;
  static void SetDevServer(const std::string& hostAndPort);
  // Fetches the bundle (download cache, version 1), loads "Scene" from it
  // in the background, then releases the bundle.
  engine::Routine LoadSceneFromServer(std::string path);
};
