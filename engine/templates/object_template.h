// engine/templates: object templates and scenes as hand-editable XML.
//
// A template is a tree of objects with transforms, components and their
// properties; a scene is a list of such trees. Format:
//
//   <object name="Loading" active="true" tag="Untagged" layer="5">
//     <transform position="0 0 0" rotation="0 0 0" scale="1 1 1"/>
//     <component type="Image" fillAmount="0" color="1 1 1 1">
//       <list name="Entries"><item a="1"/><item a="2"/></list>
//     </component>
//     <object name="ImageBG"> ... </object>
//   </object>
//
//   <scene name="Map101"> <object .../> <object .../> </scene>
//
// Rotation is Euler degrees. Component types are looked up in the
// ComponentRegistry; an unknown type is logged and skipped. Numbers use '.'
// whatever the locale. Instantiating builds the whole tree first, then adds
// the components depth first, so Awake can find any child. Objects nest at
// most kMaxObjectDepth levels (a template's root is level 1); a deeper text
// is refused as invalid.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/properties/component_desc.h"
#include "engine/scene/handle.h"

namespace engine {

inline constexpr int kMaxObjectDepth = 64;

struct ObjectSpec {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};
  glm::vec3 scale{1.0f};
  std::vector<ComponentDesc> components;
  std::vector<ObjectSpec> children;
};

class ObjectTemplate {
 public:
  // nullptr and `error` set when the text is not a valid template.
  static std::shared_ptr<const ObjectTemplate> Parse(std::string_view xml, std::string* error);
  const std::string& name() const { return root.name; }
  ObjectSpec root;
};

class SceneAsset {
 public:
  static std::shared_ptr<const SceneAsset> Parse(std::string_view xml, std::string* error);
  std::string name;
  std::vector<ObjectSpec> roots;
};

// A new copy of the template under `parent` (a root when null), with the
// template's own local placement.
ObjectHandle Instantiate(const ObjectTemplate& tmpl, ObjectHandle parent = {});
ObjectHandle Instantiate(const ObjectSpec& spec, ObjectHandle parent = {});

}  // namespace engine
