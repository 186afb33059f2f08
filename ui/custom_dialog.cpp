#include "ui/custom_dialog.h"

#include "engine/log/log.h"

CCustomDialog::CallBackFunc CCustomDialog::ConfirmFuncCallBack;

bool CCustomDialog::OpenCustomDialogUI(const std::string& contenttxt, CallBackFunc, const std::string&) {
  engine::Log::Info("dialog not available yet: " + contenttxt);
  return false;
}

bool CCustomDialog::OpenCustomConfirmUI(const std::string& contentstr, CallBackFunc func) {
  ConfirmFuncCallBack = std::move(func);
  engine::Log::Info("confirm box not available yet: " + contentstr);
  return false;
}

void CCustomDialog::CloseCustomConfirmUI() { engine::Log::Info("confirm box closed"); }
