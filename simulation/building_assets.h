// Templates of "building.resource" (building and furniture models, lock
// icons, floors, effects, the fountain coin), instantiated under a parent
// with their own local placement.
//
//   engine::ObjectHandle model = InstantiateBuildingAsset("Garage", node);
//   if (!model) ...   // bundle or template missing: logged as an error
#pragma once

#include <string>

#include "engine/scene/handle.h"

namespace engine {
class AssetBundle;
}

// The building bundle through the bundle cache, or nullptr (logged).
const engine::AssetBundle* BuildingAssetBundle();
// A new copy named after the template; null (logged) on a miss.
engine::ObjectHandle InstantiateBuildingAsset(const std::string& templateName, engine::ObjectHandle parent = {});
