/*
 * Copies a file chunk by chunk, with an open out_ marking a copy in progress. Open prepares both
 * streams, Next moves data until left_ reaches 0 and then closes, and Abandon discards an
 * unfinished target.
 */
#include "engine/files/file_copy.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace engine {

FileCopier::~FileCopier() {
  if (out_) Abandon();
}

void FileCopier::Abandon() {
  out_.reset();
  in_.reset();
  std::error_code ec;
  fs::remove(target_, ec);
}

bool FileCopier::Open(const std::string& source, const std::string& target) {
  if (out_) Abandon();
  target_ = target;
  error_.clear();
  std::error_code ec;
  in_.reset(std::fopen(source.c_str(), "rb"));
  const auto size = fs::file_size(source, ec);
  total_ = ec ? -1 : static_cast<std::int64_t>(size);
  fs::remove(target, ec);
  out_.reset(std::fopen(target.c_str(), "wb"));
  if (!in_ || !out_ || total_ < 0) {
    Abandon();
    error_ = "cannot copy " + source + " to " + target;
    return false;
  }
  left_ = total_;
  return true;
}

FileCopyStep FileCopier::Next(std::size_t maxBytes) {
  lastChunk_ = 0;
  if (!out_) return FileCopyStep::CopyFailed;
  if (left_ <= 0) {
    // Releasing first prevents a second close by the deleter and lets the result of fclose be
    // checked.
    const bool closed = std::fclose(out_.release()) == 0;
    in_.reset();
    if (closed) return FileCopyStep::Done;
    std::error_code ec;
    fs::remove(target_, ec);
    error_ = "write failed: " + target_;
    return FileCopyStep::CloseFailed;
  }
  // At least one byte is asked for, so a maxBytes of 0 still advances. With 100 bytes left and a
  // limit of 64, calls copy 64, then 36, and a third returns Done.
  const std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(std::max<std::size_t>(maxBytes, 1)), left_));
  chunk_.resize(n);
  // A short read, as from a source that shrank, counts as failure.
  const bool ok = std::fread(chunk_.data(), 1, n, in_.get()) == n &&
                  std::fwrite(chunk_.data(), 1, n, out_.get()) == n && std::fflush(out_.get()) == 0;
  if (!ok) {
    Abandon();
    error_ = "copy failed: " + target_;
    return FileCopyStep::CopyFailed;
  }
  left_ -= static_cast<std::int64_t>(n);
  lastChunk_ = n;
  return FileCopyStep::Copied;
}

}  // namespace engine
