// Synchronous archive routines beside the launcher's unpacking routine:
// pack a file or a folder into a new archive, unpack one into a folder.
//
//   ZipCompress::Zip("/data/Res", "/tmp/Res.zip");      // folder or file
//   ZipCompress::UnZip("/tmp/Res.zip", "/data/copy", "secret");
//
// Each answers true when done and false (logged) when the source is missing
// or any step fails; a failed pack leaves no archive behind. An empty
// password means none. A folder is packed under its own name: "Res/",
// "Res/a.txt", "Res/sub/", ... (each folder also as an entry).
#pragma once

#include <string>

class ZipCompress {
 public:
  static bool Zip(const std::string& fileOrDirectory, const std::string& zipedFile, const std::string& password = {});
  static bool ZipFile(const std::string& fileToZip, const std::string& zipedFile, const std::string& password = {});
  static bool ZipDirectory(const std::string& directoryToZip, const std::string& zipedFile,
                           const std::string& password = {});
  static bool UnZip(const std::string& fileToUnZip, const std::string& zipedFolder, const std::string& password = {});
};
