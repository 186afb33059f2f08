/*
 * Loads templates from the UI bundle, builds boxes from them and sets their texts, reporting
 * failure by return value, with missing assets and texts also logged.
 */
#include "ui/prompt_box.h"

#include "core/game_define.h"
#include "engine/log/log.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"
#include "services/asset_bundle_manager.h"

std::shared_ptr<const engine::ObjectTemplate> LoadUITemplate(const std::string& name) {
  const engine::AssetBundle* bundle = AssetBundleManager::GetAssetBundle(GameDefine::UIAssetBundle);
  if (!bundle) {
    engine::Log::Error(std::string("UI template ") + name + ": bundle " + GameDefine::UIAssetBundle + " is missing");
    return nullptr;
  }
  auto tmpl = bundle->LoadTemplate(name);
  if (!tmpl) engine::Log::Error("UI template " + name + " is missing from " + GameDefine::UIAssetBundle);
  return tmpl;
}

bool BuildPromptBox(engine::ObjectHandle& box, const std::string& templateName) {
  // A living box is kept as it is, so callers may call this before each showing.
  if (box.Get()) return true;
  // Drops a dead handle, so a failed build leaves the box empty.
  box = {};
  auto tmpl = LoadUITemplate(templateName);
  if (!tmpl) return false;
  // Built without a parent; putting it on a canvas is left to the caller.
  box = engine::Instantiate(*tmpl);
  return static_cast<bool>(box);
}

bool SetChildText(engine::ObjectHandle root, const std::string& path, const std::string& text) {
  engine::Object* r = root.Get();
  if (!r) return false;
  engine::Object* o = path.empty() ? r : r->Find(path).Get();
  auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
  if (!t) {
    engine::Log::Error("UI " + r->name() + ": no text at '" + path + "'");
    return false;
  }
  t->text = text;
  return true;
}
