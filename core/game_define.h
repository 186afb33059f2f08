// Fixed folders, file names and resource-bundle names of the game.
//
// The persistent data folder is set once at start (the program's data
// folder); every other path below derives from it. The app package folder
// is where the shipped files are ("Res.zip", "AppConfig.ini", the launcher
// scene).
#pragma once

#include <cstdint>
#include <string>

class GameDefine {
 public:
  static void SetAppPersistentDataPath(const std::string& dir);
  static void SetAppPackagePath(const std::string& dir);

  // Each ends in "/".
  static const std::string& AppPersistentDataPath();
  static std::string AssetBundleSavePath() { return AppPersistentDataPath() + "AssetBundle/"; }
  static std::string ScreenshotSavePath() { return AppPersistentDataPath() + "Screenshot/"; }
  static std::string DownloadApkSavePath() { return AppPersistentDataPath() + "ApkFile/"; }
  static std::string HeadImageSavePath() { return AppPersistentDataPath() + "HeadImage/"; }
  static const std::string& AppPackagePath();

  // The web base address of the resource server; a setting.
  static const std::string& LuancherURL();
  static void SetLuancherURL(const std::string& url);

  static constexpr const char* ApkFileName = "Tessaly_udt.apk";
  static constexpr const char* HotFixLuaFile = "HotFixLua.lua.data";
  static constexpr const char* ServerResVersionFile = "SerResVersion.data";
  static constexpr const char* LocalResVersionFile = "LocalResVersion.data";
  static constexpr const char* LocalRunLogFile = "TessalyLog.data";
  static constexpr const char* ServerAssetbundleVersionDataFile = "ServerAssetbundleCsv.data";
  static constexpr const char* LocalAssetbundleVersionDataFile = "LocalAssetBundleVer.data";
  static constexpr const char* AccountInfoFile = "AccountConfig.data";
  static constexpr const char* AssetsZipFile = "Res.zip";
  static constexpr const char* DependenciesAssetBundleName = "Android";
  static constexpr const char* CsvAssetBundle = "csv.resource";
  static constexpr const char* ShareAssetBundle = "share.resource";
  static constexpr const char* AudioAssetBundle = "audio.resource";
  static constexpr const char* UIAssetBundle = "ui.resource";
  static constexpr const char* SceneAssetBundle = "scene.resource";
  static constexpr const char* BuildingAssetBundle = "building.resource";
  static constexpr const char* RoleAssetBundle = "Role.resource";
  static constexpr std::uint8_t DefaultMapID = 101;
};
