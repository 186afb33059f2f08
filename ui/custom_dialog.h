// Dialog, confirm and wait boxes. Least version: logs the request and shows
// nothing (answers false); the confirm box keeps its callback as the real
// box does, so its button can be pressed by calling it.
#pragma once

#include <any>
#include <functional>
#include <string>

class CCustomDialog {
 public:
  using CallBackFunc = std::function<void(std::any)>;
  static bool OpenCustomDialogUI(const std::string& contenttxt, CallBackFunc callbackfunc,
                                 const std::string& titletxt = "");
  // The confirm box with the title "游戏温馨提示" and the button "知道了".
  static bool OpenCustomConfirmUI(const std::string& contentstr, CallBackFunc func);
  // Hides the confirm box without calling back.
  static void CloseCustomConfirmUI();

  static CallBackFunc ConfirmFuncCallBack;
};
