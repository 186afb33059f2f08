#include "ui/roll_text_ui.h"

#include "engine/log/log.h"

CRollTextUI& CRollTextUI::Instance() {
  static CRollTextUI instance;
  return instance;
}

void CRollTextUI::ProcessTickRollText() {}

bool CRollTextUI::AddVerticalRollText(const std::string& VerticalString) {
  if (VerticalString.empty()) return false;
  engine::Log::Info("toast not available yet: " + VerticalString);
  return true;
}
