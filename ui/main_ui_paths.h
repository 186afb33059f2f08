// The child paths the HUD looks up in its templates ("MainUI",
// "MoneyPerHours", "HouseMoney"), in one place for the HUD's code and for
// the content lint (CMainUI::TemplatePaths).
#pragma once

namespace mainui {

constexpr const char* Template = "MainUI";
constexpr const char* TaskButton = "Right/Btn_Task";
// Nested in the task button, as the other full-path dots are in theirs.
constexpr const char* TaskRedDot = "Right/Btn_Task/Image_tanhao";
constexpr const char* CardButton = "Right/Btn_Card";
constexpr const char* CardRedDot = "Right/Btn_Card/Image_tanhao";
constexpr const char* CardLock = "Right/Btn_Card/Image_Lock";
constexpr const char* RaidButton = "Right/Btn_Raid";
constexpr const char* RaidRedDot = "Right/Btn_Raid/Image_tanhao";
constexpr const char* RaidLock = "Right/Btn_Raid/Image_Lock";
constexpr const char* MailButton = "Right/Btn_Mail";
// Relative to the letters button, unlike the full paths around it, so it has to be looked up from
// that button and not from the HUD's root.
constexpr const char* MailRedDot = "Image_tanhao";  // under the letters button
constexpr const char* MailLock = "Right/Btn_Mail/Image_Lock";
constexpr const char* TaskShortcut = "Task_Shortcut";
constexpr const char* TaskReward = "TaskReward";                  // under the shortcut
constexpr const char* TaskRewardText = "TaskReward/Text_Reward";  // under the shortcut
// RefreshGameTaskUI looks this and the next two up from the shortcut object as well, not from the
// HUD's root.
constexpr const char* TaskTarget = "TaskTarget";
constexpr const char* TaskTargetNum = "TaskTargetNum";
// The string has to equal the node's name in the template letter for letter, so its spelling can
// change only together with the template.
constexpr const char* TaskTargetFinish = "TaskTargetFinsih";
constexpr const char* DoubleIncomeGroup = "Bottom/Right";
constexpr const char* DoubleIncomePeople = "Bottom/Right/Btn_people";
constexpr const char* DoubleIncomeImage = "Bottom/Right/Image";
constexpr const char* Hasten = "Bottom/Hasten";
constexpr const char* HastenAdv = "Bottom/HastenAdv";
constexpr const char* SettingButton = "Top/Right/Setting/Button";
constexpr const char* MapButton = "Top/Right/Map/Button";
// Written with a capital T, as is the login dot, while the other dots use a small one; the names
// cannot be merged into one constant.
constexpr const char* MapRedDot = "Top/Right/Map/Image_Tanhao";
constexpr const char* Login = "Top/Right/Login";
constexpr const char* LoginButton = "Top/Right/Login/Button";
constexpr const char* LoginRedDot = "Top/Right/Login/Image_Tanhao";
constexpr const char* Turntable = "Button_turntable";
constexpr const char* TurntableIcon = "Button_turntable/Btn_Image";
constexpr const char* TurntableRedDot = "Button_turntable/Image_tanhao";
constexpr const char* TurntableTime = "Button_turntable/Text_Time";
constexpr const char* TurntableLock = "Button_turntable/Image_Lock";
constexpr const char* AnswerButton = "Button_Answer/Btn_Image";
constexpr const char* AnswerRedDot = "Button_Answer/Image_tanhao";
constexpr const char* AnswerTime = "Button_Answer/Text_Time";
constexpr const char* AnswerLock = "Button_Answer/Image_Lock";
constexpr const char* Gift = "Button_Gift";
constexpr const char* GiftTime = "Button_Gift/Text_Time";
constexpr const char* DoubleBuff = "Image_DoubleBuff";
constexpr const char* IncomePrompt = "IncomePrompt";
constexpr const char* EventRight = "EventRight";
constexpr const char* EventButton = "EventRight/EventBtn";
constexpr const char* EventSlotEffect = "Effect";  // under each slot
// This one object takes the click, carries the next step's icon as its own sprite, and by its
// active flag tells the star code whether to run at all.
constexpr const char* StarPanel = "StarUnlock";
constexpr const char* StarPanelNum = "StarUnlock/Content/StarNum";
// Holds the name and the description, so a click on the panel needs to toggle just this object.
constexpr const char* StarPanelInfo = "StarUnlock/UnlockInfo";
constexpr const char* StarPanelName = "StarUnlock/UnlockInfo/Text_Name";
constexpr const char* StarPanelDes = "StarUnlock/UnlockInfo/Text_Des";

// The name of a separate template, instantiated under "PromptUI"; the icon path after it is
// relative to that pop-up.
constexpr const char* SystemUnlockTemplate = "SystemUnlock";
// PlaySystemUnlock flies this object to the feature's lock image. Without it the unlock still
// completes, but with no flight.
constexpr const char* SystemUnlockIcon = "SystemIcon";
constexpr const char* RewardUnlockTemplate = "MailReward";
// PlayRewardUnlock scales this node up from zero, and the icon and the text sit beneath it so that
// they grow along with it.
constexpr const char* RewardUnlockView = "View";
constexpr const char* RewardUnlockIcon = "View/Image_IconBG/Image_Icon";
constexpr const char* RewardUnlockText = "View/Image_Count_Bg/Text_Count";

constexpr const char* IncomePromptTemplate = "MoneyPerHours";
// Shows the currency and is also the parent of the amount text.
constexpr const char* IncomeIcon = "Image";
// Shows the reason for the income. The " (1)" is part of the node's name.
constexpr const char* IncomeKindIcon = "Image (1)";
constexpr const char* IncomeText = "Image/Text";

constexpr const char* BubbleTemplate = "HouseMoney";
// An image whose fill amount is current income divided by the maximum, from 0 for empty.
constexpr const char* BubbleRate = "BG/ImageRate";
constexpr const char* BubbleCollect = "BG/Happy";
// Parent of the amount text, so hiding this one node is enough when there is nothing to collect.
constexpr const char* BubbleAmount = "BG/Image";
constexpr const char* BubbleAmountText = "BG/Image/Text";

}  // namespace mainui
