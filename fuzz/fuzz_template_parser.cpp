// The template and scene parser: any text is a template, a scene or a clear
// error; a template that parses is also built into the world.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/builtins/builtins.h"
#include "engine/scene/world.h"
#include "engine/templates/object_template.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Before the first world, so templates know the engine's components.
  static const bool installed = (engine::InstallBuiltins(), true);
  (void)installed;
  const std::string_view xml(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (auto t = engine::ObjectTemplate::Parse(xml, &error)) {
    engine::Instantiate(*t);
    engine::World::Reset();
  }
  engine::SceneAsset::Parse(xml, &error);
  return 0;
}
