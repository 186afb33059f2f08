#include "ui/custom_dialog.h"

#include "engine/log/log.h"

bool CCustomDialog::OpenCustomDialogUI(const std::string& contenttxt, CallBackFunc, const std::string&) {
  engine::Log::Info("dialog not available yet: " + contenttxt);
  return false;
}
