// The distribution channel, passed to the analytics services at start.
#pragma once

struct Chanle_Define {
  static constexpr const char* ChanleName = "xiaomi";
};
