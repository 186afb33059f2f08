// Dialog, confirm and wait boxes. Least version: logs the request and shows
// nothing (answers false).
#pragma once

#include <any>
#include <functional>
#include <string>

class CCustomDialog {
 public:
  using CallBackFunc = std::function<void(std::any)>;
  static bool OpenCustomDialogUI(const std::string& contenttxt, CallBackFunc callbackfunc,
                                 const std::string& titletxt = "");
};
