#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/assets/asset_bundle.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "screens/building_ui.h"
#include "screens/building_ui_paths.h"

namespace {

// The building panel's templates as packed into "ui.resource": every child
// path the code looks up is there, what it writes is a text, what it fills
// or colours an image, and only the controls it clicks, the sheet and the
// catcher stop a tap.
TEST(BuildingPopTemplate, PackedTemplatesHoldWhatTheCodeLooksUp) {
  using namespace buildingui;
  engine::World::Reset();
  auto bundle = engine::AssetBundle::LoadFromFile(std::string(FIRESTATION_PACKAGE_DIR) + "/bundles/ui.resource");
  ASSERT_NE(bundle, nullptr);
  const std::string card = std::string(ObjectCard) + "/";
  const std::string room = std::string(RoomCard) + "/";
  const std::set<std::string> texts = {card + ObjName,       card + ObjDescribe,  card + SubLevelText,
                                       card + BuyButtonText, card + BuyPrice,     card + StarLockText,
                                       room + RoomName,      room + RoomLevelText, TileLevel, RowText};
  const std::set<std::string> images = {card + ObjImage,  card + SubLevelFill, card + BuyButton, card + BuyCurrencyIcon,
                                        room + RoomLevelFill, "",               TileIcon,         TileLock,
                                        TileBadge,        TileAdd,             RowIcon};
  const std::set<std::string> targets = {Sheet, CloseCatcher, std::string(CloseCatcher) + "/CloseMark", card + BuyButton,
                                         card + CleanButton};
  for (const TemplateChildPaths& t : CBuildingUI::TemplatePaths()) {
    SCOPED_TRACE(t.templateName);
    auto tmpl = bundle->LoadTemplate(t.templateName);
    ASSERT_NE(tmpl, nullptr);
    engine::ObjectHandle root = engine::Instantiate(*tmpl);
    for (const std::string& path : t.paths) {
      engine::ObjectHandle h = path.empty() ? root : root.Find(path);
      ASSERT_TRUE(h) << path;
      if (texts.count(path)) {
        EXPECT_NE(h.GetComponent<engine::ui::Text>(), nullptr) << path;
      }
      // "" is the tile's own background.
      if (images.count(path) && (!path.empty() || t.templateName == TileTemplate)) {
        EXPECT_NE(h.GetComponent<engine::ui::Image>(), nullptr) << path;
      }
    }
    std::vector<engine::ui::Graphic*> all;
    root.Get()->GetComponentsInChildren(all);
    for (auto* g : all) {
      std::string path = g->object().path();
      const auto slash = path.find('/');
      path = slash == std::string::npos ? "" : path.substr(slash + 1);
      // A tile is tapped on its background.
      const bool wanted = t.templateName == Template ? targets.count(path) > 0
                                                     : t.templateName == TileTemplate && path.empty();
      EXPECT_EQ(g->raycastTarget, wanted) << path;
    }
  }
  // The tile parent holds one tile on at a time and lays them out in a row.
  auto pop = engine::Instantiate(*bundle->LoadTemplate(Template));
  EXPECT_NE(pop.Find(TileParent).GetComponent<engine::ui::ToggleGroup>(), nullptr);
  EXPECT_NE(pop.Find(TileParent).GetComponent<engine::ui::HorizontalLayoutGroup>(), nullptr);
  EXPECT_NE(engine::Instantiate(*bundle->LoadTemplate(TileTemplate)).GetComponent<engine::ui::Toggle>(), nullptr);
  // The sheet waits one height below its open place; the views start as the code wants them.
  engine::Object* bg = pop.Find(Sheet).Get();
  EXPECT_FLOAT_EQ(bg->transform().localPosition.y, -engine::ui::LocalRectOf(*bg).height);
  EXPECT_FALSE(pop.Find(StaffView).Get()->activeSelf());
  for (const char* hidden : {TopLevelMark, StarMark, StarLock, CleanGroup})
    EXPECT_FALSE(pop.Find(card + hidden).Get()->activeSelf()) << hidden;
  engine::World::Reset();
}

}  // namespace
