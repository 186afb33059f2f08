// engine/files: a whole file read in one go (a bundle, a kept cache file),
// and a whole file replaced so that nothing can see it half written.
//
//   if (auto bytes = engine::ReadWholeFile(path)) ...   // nullopt: missing or unreadable
//
//   if (auto w = engine::WriteWholeFile(path, text, engine::WholeFileSync::Folder); !w) Log(w.error);
//
// WriteWholeFile writes the bytes to "<path>.tmp" beside the file, syncs
// them, and renames the temporary over the file: a reader, or a start after
// a crash, finds the old file or the new one, never a part of either. With
// WholeFileSync::Folder the folder is synced after the rename as well, so a
// power loss cannot take the new file back (settings, tables); a cache that
// is made anew when missing leaves it at WholeFileSync::File. On failure the
// old file stands as it was, no temporary is left behind, and the error
// names the path, the step and the system's reason (one exception: a folder
// that will not sync is reported, though the new file already stands). The
// folder must exist.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::optional<std::string> ReadWholeFile(const std::string& path);

enum class WholeFileSync {
  File,    // the bytes are on disk before the rename
  Folder,  // and the rename is on disk before the call returns
};

struct WholeFileWrite {
  bool ok = false;
  std::string error;  // "cannot <step> <path>: <reason>" when not ok
  explicit operator bool() const { return ok; }
};

[[nodiscard]] WholeFileWrite WriteWholeFile(const std::string& path, std::string_view bytes,
                                            WholeFileSync sync = WholeFileSync::File);

}  // namespace engine
