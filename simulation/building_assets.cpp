#include "simulation/building_assets.h"

#include "core/game_define.h"
#include "engine/assets/asset_bundle.h"
#include "engine/log/log.h"
#include "engine/scene/object.h"
#include "engine/templates/object_template.h"
#include "services/asset_bundle_manager.h"

const engine::AssetBundle* BuildingAssetBundle() {
  const engine::AssetBundle* bundle = AssetBundleManager::GetAssetBundle(GameDefine::BuildingAssetBundle);
  if (!bundle) engine::Log::Error(std::string("the bundle ") + GameDefine::BuildingAssetBundle + " is missing");
  return bundle;
}

engine::ObjectHandle InstantiateBuildingAsset(const std::string& templateName, engine::ObjectHandle parent) {
  if (templateName.empty()) return {};
  const engine::AssetBundle* bundle = BuildingAssetBundle();
  if (!bundle) return {};
  auto tmpl = bundle->LoadTemplate(templateName);
  if (!tmpl) {
    engine::Log::Error("template \"" + templateName + "\" is missing from " + GameDefine::BuildingAssetBundle);
    return {};
  }
  engine::ObjectHandle obj = engine::Instantiate(*tmpl, parent);
  if (engine::Object* o = obj.Get()) o->SetName(templateName);
  return obj;
}
