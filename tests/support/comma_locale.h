// Switches the process to a locale whose decimal point is ',' for one test,
// and back to "C" after it. The locale comes from the project's set-up
// (scripts/install_deps.sh generates de_DE.UTF-8); without it the test
// fails, since passing in the C locale would prove nothing.
#pragma once

#include <gtest/gtest.h>

#include <clocale>

class CommaLocale {
 public:
  CommaLocale() {
    const char* chosen = std::setlocale(LC_ALL, "de_DE.UTF-8");
    ok_ = chosen && std::localeconv()->decimal_point[0] == ',';
  }
  ~CommaLocale() { std::setlocale(LC_ALL, "C"); }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
};

#define ASSERT_COMMA_LOCALE(guard) \
  ASSERT_TRUE((guard).ok()) << "no de_DE.UTF-8 locale: run scripts/install_deps.sh (it generates one)"
