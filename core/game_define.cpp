/*
 * Keeps the game's folder paths and server URL in one process-wide struct, normalising folders as
 * they are set so that callers can append file names directly.
 */
#include "core/game_define.h"

namespace {
struct Paths {
  std::string data = "./";
  std::string package = "./";
  std::string url = "http://127.0.0.1/Game_Res/vemko/Android/";
};
Paths& P() {
  static Paths p;
  return p;
}
// An empty folder becomes "./", "save" becomes "save/", and "save/" stays as it is.
std::string WithSlash(const std::string& dir) {
  if (dir.empty()) return "./";
  return dir.back() == '/' ? dir : dir + std::string("/");
}
}  // namespace

void GameDefine::SetAppPersistentDataPath(const std::string& dir) { P().data = WithSlash(dir); }
void GameDefine::SetAppPackagePath(const std::string& dir) { P().package = WithSlash(dir); }
const std::string& GameDefine::AppPersistentDataPath() { return P().data; }
const std::string& GameDefine::AppPackagePath() { return P().package; }
const std::string& GameDefine::LuancherURL() { return P().url; }
void GameDefine::SetLuancherURL(const std::string& url) { P().url = url; }
