// The templates of the side activities as the packer shipped them: every
// child the screens look up is there, and the controls the player taps take
// the taps.
#include <gtest/gtest.h>

#include "activities/answer_ui.h"
#include "activities/email_ui.h"
#include "activities/turntable_ui.h"
#include "engine/assets/asset_bundle.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/templates/object_template.h"
#include "engine/ui/graphic.h"

namespace {

std::unique_ptr<engine::AssetBundle> PackedUI() {
  return engine::AssetBundle::LoadFromFile(std::string(FIRESTATION_PACKAGE_DIR) + "/bundles/ui.resource");
}

// The screens themselves supply these lists, so the test follows them when a screen's lookups
// change.
std::vector<TemplateChildPaths> AllPaths() {
  std::vector<TemplateChildPaths> all;
  for (auto& t : CEmailUI::TemplatePaths()) all.push_back(t);
  for (auto& t : CAnswerUI::TemplatePaths()) all.push_back(t);
  for (auto& t : CTurntableUI::TemplatePaths()) all.push_back(t);
  return all;
}

// Two passes over the packed bundle: first each listed path is looked up in a fresh copy of its
// template, then each tapped control is checked for a graphic that takes raycasts.
TEST(ActivityTemplates, HoldEveryLookedUpChildAndTakeTapsWhereTheScreensListen) {
  engine::World::Reset();
  auto ui = PackedUI();
  // A fatal check, because the rest would go through the null bundle.
  ASSERT_NE(ui, nullptr);
  for (const TemplateChildPaths& t : AllPaths()) {
    SCOPED_TRACE(t.templateName);
    auto tmpl = ui->LoadTemplate(t.templateName);
    ASSERT_TRUE(tmpl) << "no template";
    engine::ObjectHandle root = engine::Instantiate(*tmpl);
    // An empty path means the root, which needs no lookup.
    for (const std::string& p : t.paths) EXPECT_TRUE(p.empty() || root.Find(p)) << p;
  }
  struct Tap {
    const char* templateName;
    const char* path;
  };
  // Kept by hand, unlike the paths above. An empty path here makes the template's root the
  // control; of the answer options only Option1 and Option4 are listed.
  const Tap taps[] = {{"MailPop", "MailBG"}, {"MailInfo", ""}, {"MailContentPop", "MailBG"},
                      {"MailReply", ""},     {"MailReward", ""},
                      {"GameAnswer", "BG/ButtonClose"}, {"GameAnswer", "BG/AnswerLock"},
                      {"GameAnswer", "BG/AnswerContent/Option1"}, {"GameAnswer", "BG/AnswerContent/Option4"},
                      {"GameAnswerfailed", "ImageBG/Button_Continue"}, {"GameAnswerfailed", "ImageBG/ButtonBack"},
                      {"TurntablePop", "BG/Button_Close"}, {"TurntablePop", "View/Button_Free"},
                      {"TurntablePop", "View/Button_Adv"}};
  for (const Tap& tap : taps) {
    auto tmpl = ui->LoadTemplate(tap.templateName);
    ASSERT_TRUE(tmpl) << tap.templateName;
    engine::ObjectHandle root = engine::Instantiate(*tmpl);
    engine::ObjectHandle target = *tap.path ? root.Find(tap.path) : root;
    ASSERT_TRUE(target) << tap.templateName << "/" << tap.path;
    // The graphic has to sit on the tapped object itself: one on a child does not satisfy the
    // test.
    auto* g = target.GetComponent<engine::ui::Graphic>();
    EXPECT_TRUE(g && g->raycastTarget) << tap.templateName << "/" << tap.path;
  }
  engine::World::Reset();
}

}  // namespace
