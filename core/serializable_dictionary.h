// A dictionary that saves itself as a "dictionary" element of "item"
// entries, each holding a "key" and a "value" element with the key and the
// value written as stand-alone values (the card collection).
//
//   SerializableDictionary<std::uint8_t, RoleCardData> cards;
//   StateStorage::SaveData("18888CardData", cards);
//
// Entries are kept and written in key order. An entry that cannot be read
// (a misnamed item, key or value element, a missing key or value, a value
// out of range, a repeated key) is dropped alone with a log line; the rest
// loads.
#pragma once

#include <map>
#include <string>

#include "core/xml_value.h"

template <class TKey, class TValue>
class SerializableDictionary : public std::map<TKey, TValue> {
 public:
  using std::map<TKey, TValue>::map;

  // Writes the entries inside the open "dictionary" element.
  void WriteXml(XmlTextWriter& w) const {
    for (const auto& [key, value] : *this) {
      w.StartElement("item");
      w.StartElement("key");
      xmlvalue::WriteElement(w, XmlValue<TKey>::Name(), key, true);
      w.EndElement();
      w.StartElement("value");
      xmlvalue::WriteElement(w, XmlValue<TValue>::Name(), value, true);
      w.EndElement();
      w.EndElement();
    }
  }

  // Fills the dictionary from a "dictionary" element.
  void ReadXml(const pugi::xml_node& dictionary) {
    for (pugi::xml_node item : dictionary.children()) {
      if (item.type() != pugi::node_element) continue;
      try {
        ReadItem(item);
      } catch (const XmlValueError& damaged) {
        xmlvalue::DropDamagedEntry("dictionary", damaged.what());
      }
    }
  }

  // There is no schema.
  const void* GetSchema() const { return nullptr; }

 private:
  void ReadItem(const pugi::xml_node& item) {
    if (std::string_view(item.name()) != "item") Misnamed("item", item);
    pugi::xml_node key = FirstElement(item);
    if (!key || std::string_view(key.name()) != "key") Misnamed("key", key);
    pugi::xml_node value = NextElement(key);
    if (!value || std::string_view(value.name()) != "value") Misnamed("value", value);
    pugi::xml_node keyValue = FirstElement(key);
    pugi::xml_node valueValue = FirstElement(value);
    if (!keyValue) throw XmlValueError("a dictionary key holds no value");
    if (!valueValue) throw XmlValueError("a dictionary value holds no value");
    auto [it, inserted] =
        this->emplace(xmlvalue::ReadStandalone<TKey>(keyValue), xmlvalue::ReadStandalone<TValue>(valueValue));
    if (!inserted) throw XmlValueError("a dictionary repeats a key");
  }

  static pugi::xml_node FirstElement(const pugi::xml_node& n) {
    for (pugi::xml_node c : n.children())
      if (c.type() == pugi::node_element) return c;
    return {};
  }
  static pugi::xml_node NextElement(const pugi::xml_node& n) {
    for (pugi::xml_node c = n.next_sibling(); c; c = c.next_sibling())
      if (c.type() == pugi::node_element) return c;
    return {};
  }
  [[noreturn]] static void Misnamed(const char* expected, const pugi::xml_node& found) {
    throw XmlValueError(std::string("dictionary: <") + (found ? found.name() : "nothing") + "> where <" + expected +
                        "> was expected");
  }
};

template <class TKey, class TValue>
struct XmlValue<SerializableDictionary<TKey, TValue>> {
  static std::string Name() { return "dictionary"; }
  static constexpr bool Namespaced = false;
  static void WriteContent(XmlTextWriter& w, const SerializableDictionary<TKey, TValue>& d) { d.WriteXml(w); }
  static SerializableDictionary<TKey, TValue> ReadContent(const pugi::xml_node& e) {
    SerializableDictionary<TKey, TValue> d;
    d.ReadXml(e);
    return d;
  }
};
