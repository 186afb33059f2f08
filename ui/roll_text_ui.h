// Toasts and the marquee. Least version: a toast is logged, nothing is
// shown or ticked yet.
#pragma once

#include <string>

class CRollTextUI {
 public:
  static CRollTextUI& Instance();
  static void ProcessTickRollText();
  // A rising toast; false and nothing shown for an empty text.
  bool AddVerticalRollText(const std::string& VerticalString);
};
