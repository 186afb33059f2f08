/*
 * Fills the panel factory table it is handed with the nine activity panels, tying each GameUIEnum
 * key to the class used for it. It makes no panel itself, and a panel class left out here gets no
 * entry from this function.
 */
#include "activities/activity_panels.h"

#include "activities/answer_ui.h"
#include "activities/email_ui.h"
#include "activities/event_ui.h"
#include "activities/fire_raid_ui.h"
#include "activities/guide_ui.h"
#include "activities/login_reward_ui.h"
#include "activities/raid_operation_ui.h"
#include "activities/task_ui.h"
#include "activities/turntable_ui.h"
#include "ui/panel_factory_table.h"

void RegisterActivityPanels(CPanelFactoryTable& table) {
  table.Add<CTaskUI>(GameUIEnum::TaskUI);
  table.Add<CEventUI>(GameUIEnum::EventUI);
  table.Add<CGuideUI>(GameUIEnum::GuideUI);
  table.Add<CFireRaidUI>(GameUIEnum::FireRaidUI);
  table.Add<CRaidOperationUI>(GameUIEnum::RaidOperationUI);
  table.Add<CLoginRewardUI>(GameUIEnum::LoginRewardUI);
  table.Add<CTurntableUI>(GameUIEnum::TurntableUI);
  table.Add<CAnswerUI>(GameUIEnum::AnswerUI);
  table.Add<CEmailUI>(GameUIEnum::EmailUI);
}
