// engine/properties: a component's properties as a template or scene names
// them, before any object exists. Values are the texts of the XML
// attributes; property_parse.h reads them.
//
//   <component type="Image" fillAmount="0.5">
//     <list name="Entries"><item a="1"/></list>
//   </component>
//   desc.type == "Image", desc.properties["fillAmount"] == "0.5",
//   desc.lists["Entries"][0]["a"] == "1"
#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

using PropertyMap = std::map<std::string, std::string>;

struct ComponentDesc {
  std::string type;
  PropertyMap properties;
  std::map<std::string, std::vector<PropertyMap>> lists;
};

}  // namespace engine
