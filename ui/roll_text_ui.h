// Passing texts on "PromptUI": toasts ("Tips_Text") that stack upwards by
// 40 units, stay 3 s of scaled time and fade out in their last second; and
// the marquee ("Tips_Marquee"), one line scrolling right to left at 50
// units/s, with a queue of waiting texts and, after 30 s of idleness, one of
// the system texts of the text asset "RollText" ("csv.resource").
//
//   CRollTextUI::Instance().AddVerticalRollText("广告正在播放中...");
//   CRollTextUI::Instance().AddHorizontalRollText("恭喜玩家...");
//   CRollTextUI::ProcessTickRollText();   // once per frame, after the panels
//
// Rules: without the UI bundle (or its templates, or the root point) the
// adding operations answer false and change nothing. Pausing destroys every
// toast and freezes the marquee.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/templates/object_template.h"
#include "ui/ui_timers.h"

class CRollTextUI {
 public:
  struct VerticalRollObjData {
    engine::ObjectHandle VerticalRollUIObj;
    float DisappearTime = 3.0f;
  };

  static CRollTextUI& Instance();
  // Tests: a fresh instance (toasts and marquee of a new world are gone).
  static void ResetInstance();

  bool AddVerticalRollText(std::uint32_t RollTipsId);
  bool AddVerticalRollText(const std::string& VerticalString);
  // Creates a toast without testing the text; false when it cannot be built.
  bool CreateVerticalRollTextObj(const std::string& rollText);
  bool AddHorizontalRollText(const std::string& rollText);
  bool AddHorizontalRollText(std::uint32_t rollTextId, const std::string& playername, long long money);
  // The per-frame tick of the one instance, with the frame's scaled time.
  static void ProcessTickRollText();
  void SetRollTextTickPause(bool pausetick);

  const std::vector<VerticalRollObjData>& VerticalRollTextObjList() const { return verticalRollTextObjList_; }
  const std::vector<std::string>& HorizontalRollStringCacheList() const { return horizontalRollStringCacheList_; }
  const std::vector<std::string>& SystemHorizontalRollTextList() const { return systemHorizontalRollTextList_; }
  engine::ObjectHandle HorizontalRollUIObj() const { return horizontalRollUIObj_; }
  engine::ObjectHandle HorizontalRollTextTransf() const { return horizontalRollTextTransf_; }
  bool IsHorizontalRollTextUIShow() const { return bHorizontalRollTextUIShow; }
  bool IsVerticalRollTextUIShow() const { return bVerticalRollTextUIShow; }

 private:
  bool InitRollUI();
  bool LoadSystemRollText();
  bool RegitserRollUIToCanvas();
  bool SetTextToRoll(const std::string& rollString);
  void InitSystemRollTimer();
  void SystemRollTimeCallBack();
  bool StartHorizontalRoll(const std::string& rollText);
  void TickRollText();
  void ProcessTickHorizontalRollText(float d);
  void ProcessTickVerticalRollText(float d);

  bool bRollTickPause = false;
  std::vector<std::string> horizontalRollStringCacheList_;
  std::vector<std::string> systemHorizontalRollTextList_;
  engine::ObjectHandle horizontalRollUIObj_;
  engine::ObjectHandle horizontalRollTextTransf_;
  bool bHorizontalRollTextUIShow = false;
  UITimerId SystemHorizontalRollTextTimer;
  std::vector<VerticalRollObjData> verticalRollTextObjList_;
  std::shared_ptr<const engine::ObjectTemplate> VerticalRollUIPerfabObj;
  bool bVerticalRollTextUIShow = false;
};
