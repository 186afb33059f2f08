// The growth loop's popups as packed into "ui.resource": every child path
// their code looks up is there.
#include <gtest/gtest.h>

#include <string>

#include "activities/event_ui.h"
#include "activities/login_reward_ui.h"
#include "activities/task_ui.h"
#include "engine/assets/asset_bundle.h"
#include "engine/scene/world.h"
#include "screens/boost_popups.h"
#include "screens/build_confirm.h"
#include "screens/offline_revenue.h"
#include "screens/map_arrival.h"
#include "screens/scene_upgrade_ui.h"
#include "screens/x_house_ui.h"

namespace {

TEST(GrowthTemplates, PackedTemplatesHoldWhatTheCodeLooksUp) {
  // Templates are instantiated into the shared world, so it is emptied before and after to keep
  // other tests apart.
  engine::World::Reset();
  auto bundle = engine::AssetBundle::LoadFromFile(std::string(FIRESTATION_PACKAGE_DIR) + "/bundles/ui.resource");
  ASSERT_NE(bundle, nullptr);
  std::vector<TemplateChildPaths> all;
  for (auto list : {COfflineRevenue::TemplatePaths(), CLoginRewardUI::TemplatePaths(), CTaskUI::TemplatePaths(),
                    CEventUI::TemplatePaths(), CBuildConfirm::TemplatePaths(), CSceneUpgradeUI::TemplatePaths(),
                    CDoubleIncomeUI::TemplatePaths(), CFastChargeUI::TemplatePaths(),
                    CXHouseUI::TemplatePaths(), MapArrivalTemplatePaths()})
    all.insert(all.end(), list.begin(), list.end());
  // Added by hand, since none of the lists above comes from a class for this template.
  all.push_back({"Image_DoubleBuff", {"Text_Time"}});
  for (const TemplateChildPaths& t : all) {
    // Puts the template's name into any failure, as one loop covers them all.
    SCOPED_TRACE(t.templateName);
    auto tmpl = bundle->LoadTemplate(t.templateName);
    // Ends the test on a missing template because the next line dereferences it.
    ASSERT_NE(tmpl, nullptr);
    engine::ObjectHandle root = engine::Instantiate(*tmpl);
    // An empty path passes without a lookup. The others are expectations, so one run reports every
    // missing child of a template.
    for (const std::string& path : t.paths) EXPECT_TRUE(path.empty() || root.Find(path)) << path;
  }
  engine::World::Reset();
}

}  // namespace
