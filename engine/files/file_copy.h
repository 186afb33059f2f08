// engine/files: copying a file in steps, so a caller can spread a large copy
// over frames and show its progress.
//
//   engine::FileCopier copy;
//   if (!copy.Open(source, target)) ... copy.error()
//   for (;;) {
//     auto step = copy.Next(256 * 1024);
//     if (step != engine::FileCopyStep::Copied) break;   // Done or a failure
//     progress += double(copy.lastChunk()) / copy.total();
//   }
//
// Rules: Open makes the target anew (one standing there is removed first).
// Every step is flushed before Next returns. Next answers Done once the
// whole source is written and the target closed. A failed step, a failed
// close or a copier destroyed before Done removes the partial target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class FileCopyStep {
  Copied,       // one more chunk written; call Next again
  Done,         // all written and closed
  CopyFailed,   // a read or a write failed (a full disk, mostly)
  CloseFailed,  // all written, but the close reported an error
};

class FileCopier {
 public:
  FileCopier() = default;
  FileCopier(const FileCopier&) = delete;
  FileCopier& operator=(const FileCopier&) = delete;
  ~FileCopier();

  // False (nothing left behind) when the source cannot be read or the
  // target cannot be made.
  bool Open(const std::string& source, const std::string& target);
  // Copies at most `maxBytes` more; see FileCopyStep.
  FileCopyStep Next(std::size_t maxBytes);

  std::int64_t total() const { return total_; }
  std::size_t lastChunk() const { return lastChunk_; }
  const std::string& error() const { return error_; }

 private:
  struct Closer {
    void operator()(std::FILE* f) const {
      if (f) std::fclose(f);
    }
  };
  void Abandon();

  std::unique_ptr<std::FILE, Closer> in_;
  std::unique_ptr<std::FILE, Closer> out_;
  std::string target_;
  std::int64_t total_ = 0;
  std::int64_t left_ = 0;
  std::size_t lastChunk_ = 0;
  std::vector<char> chunk_;
  std::string error_;
};

}  // namespace engine
