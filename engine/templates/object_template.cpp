/*
 * Turns XML text into a tree of specs, and specs into live objects. Parsing touches no world
 * state: ParseObject fills plain data that templates and scenes keep and can instantiate many
 * times. Instantiating takes two passes, with Build creating the whole object tree and recording
 * its order, and Instantiate then adding components in that order.
 */
#include "engine/templates/object_template.h"

#include <pugixml.hpp>

#include "engine/log/log.h"
#include "engine/properties/property_parse.h"
#include "engine/scene/object_internal.h"
#include "engine/scene/world.h"
#include "engine/templates/component_registry.h"

namespace engine {
namespace {

// Fills `out` from one element and recurses for nested ones. Depth counts from 1 at the root, so
// level 64 is accepted and level 65 refused. On failure `out` may be half filled, and the callers
// drop it. `error` may be null.
bool ParseObject(const pugi::xml_node& node, ObjectSpec& out, std::string* error, int depth) {
  // The parser, the builder and the destructor all recurse per level: a
  // deeper tree would run them out of stack.
  if (depth > kMaxObjectDepth) {
    if (error) *error = "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels";
    return false;
  }
  out.name = node.attribute("name").as_string();
  if (out.name.empty()) {
    if (error) *error = "object without a name";
    return false;
  }
  if (auto a = node.attribute("tag")) out.tag = a.as_string();
  out.layer = static_cast<int>(props::ToInt(node.attribute("layer").as_string("0")));
  out.active = props::ToBool(node.attribute("active").as_string("true"), true);
  for (auto child : node.children()) {
    std::string_view kind = child.name();
    if (kind == "transform") {
      out.position = props::ToVec3(child.attribute("position").as_string(""), out.position);
      out.rotation = props::ToVec3(child.attribute("rotation").as_string(""), out.rotation);
      out.scale = props::ToVec3(child.attribute("scale").as_string(""), out.scale);
    } else if (kind == "component") {
      ComponentDesc c;
      c.type = child.attribute("type").as_string();
      // Every attribute but the type becomes a property, kept as text for the component to
      // interpret.
      for (auto a : child.attributes())
        if (std::string_view(a.name()) != "type") c.properties[a.name()] = a.value();
      for (auto list : child.children("list")) {
        // Two lists with the same name share one entry, so their items are appended in document
        // order.
        auto& items = c.lists[list.attribute("name").as_string()];
        for (auto item : list.children("item")) {
          PropertyMap m;
          for (auto a : item.attributes()) m[a.name()] = a.value();
          items.push_back(std::move(m));
        }
      }
      out.components.push_back(std::move(c));
    } else if (kind == "object") {
      ObjectSpec c;
      // One bad descendant fails the whole tree; the innermost message is the one reported.
      if (!ParseObject(child, c, error, depth + 1)) return false;
      out.children.push_back(std::move(c));
    }
  }
  return true;
}

// Creates the object and its descendants without components. `order` receives each parent before
// its children, and siblings in spec order.
ObjectHandle Build(const ObjectSpec& spec, ObjectHandle parent,
                   std::vector<std::pair<ObjectHandle, const ObjectSpec*>>& order) {
  auto& world = World::Get();
  ObjectHandle h = world.CreateObject(spec.name, parent);
  Object* o = h.Get();
  o->SetTag(spec.tag);
  o->SetLayer(spec.layer);
  o->transform().localPosition = spec.position;
  o->transform().localRotation = EulerDegrees(spec.rotation);
  o->transform().localScale = spec.scale;
  // Inactive from the start: no OnEnable for its components.
  if (!spec.active) o->SetActive(false);
  // The pointer refers into the caller's spec tree, which must stay alive and unchanged until the
  // components have been added.
  order.emplace_back(h, &spec);
  for (auto& c : spec.children) Build(c, h, order);
  return h;
}

}  // namespace

std::shared_ptr<const ObjectTemplate> ObjectTemplate::Parse(std::string_view xml, std::string* error) {
  pugi::xml_document doc;
  // load_buffer parses its own copy, so the text needs no terminating zero. The specs copy their
  // strings too and outlive the document.
  auto res = doc.load_buffer(xml.data(), xml.size());
  if (!res) {
    if (error) *error = std::string("XML: ") + res.description();
    return nullptr;
  }
  // Only the first top-level object is read.
  auto node = doc.child("object");
  if (!node) {
    if (error) *error = "no <object> root";
    return nullptr;
  }
  auto t = std::make_shared<ObjectTemplate>();
  if (!ParseObject(node, t->root, error, 1)) return nullptr;
  return t;
}

std::shared_ptr<const SceneAsset> SceneAsset::Parse(std::string_view xml, std::string* error) {
  pugi::xml_document doc;
  auto res = doc.load_buffer(xml.data(), xml.size());
  if (!res) {
    if (error) *error = std::string("XML: ") + res.description();
    return nullptr;
  }
  auto node = doc.child("scene");
  if (!node) {
    if (error) *error = "no <scene> root";
    return nullptr;
  }
  auto s = std::make_shared<SceneAsset>();
  s->name = node.attribute("name").as_string();
  for (auto o : node.children("object")) {
    ObjectSpec spec;
    // A single invalid object rejects the whole scene, so no partly parsed scene is returned.
    if (!ParseObject(o, spec, error, 1)) return nullptr;
    s->roots.push_back(std::move(spec));
  }
  return s;
}

ObjectHandle Instantiate(const ObjectTemplate& tmpl, ObjectHandle parent) {
  return Instantiate(tmpl.root, parent);
}

ObjectHandle Instantiate(const ObjectSpec& spec, ObjectHandle parent) {
  std::vector<std::pair<ObjectHandle, const ObjectSpec*>> order;
  ObjectHandle root = Build(spec, parent, order);
  for (auto& [h, s] : order) {
    for (auto& cs : s->components) {
      // An unknown type costs only that component; the object and its other components are still
      // made.
      auto c = ComponentRegistry::Create(cs.type);
      if (!c) {
        Log::Warning("unknown component type '" + cs.type + "' on " + s->name);
        continue;
      }
      // Properties go in before the component joins its object, because Awake expects them to be
      // set.
      if (auto* cfg = dynamic_cast<Configurable*>(c.get())) cfg->Configure(cs);
      // The handle is resolved again for each component, since an earlier one's startup code may
      // have destroyed the object. In that case the new component is simply freed.
      if (Object* o = h.Get()) detail::ObjectInternals::AddComponentInstance(*o, std::move(c));
    }
  }
  return root;
}

}  // namespace engine
