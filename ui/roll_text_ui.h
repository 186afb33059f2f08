// Toasts and the marquee. Least version: nothing to tick yet.
#pragma once

class CRollTextUI {
 public:
  static void ProcessTickRollText();
};
