// engine/templates: component types by name, for templates and scenes.
//
// The engine registers its own types when the world is made; the game
// registers its components (tuning values, light, ...) before it loads a
// scene that uses them.
//
//   engine::ComponentRegistry::Register<MyComponent>("MyComponent");
//
// A registered component reads its XML properties in `Configure`, which runs
// before Awake.
#pragma once

#include <functional>
#include <memory>
#include <string>

// A registered type reads its properties through Configurable.
#include "engine/properties/configurable.h"
#include "engine/scene/component.h"

namespace engine {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  static void RegisterFactory(const std::string& type, Factory factory);
  template <class T>
  static void Register(const std::string& type) {
    RegisterFactory(type, [] { return std::make_unique<T>(); });
  }
  // nullptr for an unknown type.
  static std::unique_ptr<Component> Create(const std::string& type);
  static bool Has(const std::string& type);
};

}  // namespace engine
