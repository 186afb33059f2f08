/*
 * Maps type names to factories in one process-wide table that registration fills and Create and
 * Has read.
 */
#include "engine/templates/component_registry.h"

#include <map>

namespace engine {
namespace {
// Built on first use, so a registration during static initialization still finds a constructed
// map.
std::map<std::string, ComponentRegistry::Factory>& Factories() {
  static std::map<std::string, ComponentRegistry::Factory> f;
  return f;
}
}  // namespace

void ComponentRegistry::RegisterFactory(const std::string& type, Factory factory) {
  // A repeated name replaces the earlier factory.
  Factories()[type] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& type) {
  auto it = Factories().find(type);
  if (it == Factories().end()) return nullptr;
  return it->second();
}

bool ComponentRegistry::Has(const std::string& type) { return Factories().count(type) != 0; }

}  // namespace engine
