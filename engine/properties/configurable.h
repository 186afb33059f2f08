// engine/properties: a component that reads its template properties.
//
// A component type made from templates implements Configure; it runs once,
// before Awake, with the properties the template gives it.
#pragma once

#include "engine/properties/component_desc.h"

namespace engine {

class Configurable {
 public:
  virtual ~Configurable() = default;
  virtual void Configure(const ComponentDesc& spec) = 0;
};

}  // namespace engine
