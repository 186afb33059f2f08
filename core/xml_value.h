// The XML form of saved values: one trait per type, XmlValue<T>.
//
// Built in: bool, every integer width, float, double, std::string, DateTime,
// std::vector<std::uint8_t> (Base64, "base64Binary"), std::vector<T>,
// std::set<T> and std::unordered_set<T> ("ArrayOf..." lists),
// std::shared_ptr<T> (a value that may be null), and SerializableDictionary
// (serializable_dictionary.h). A record of the game adds its own trait in its
// own header, listing its members in their saved order:
//
//   template <>
//   struct XmlValue<CFurniture> : XmlClass<CFurniture> {
//     static std::string Name() { return "CFurniture"; }
//     static auto Members() {
//       return std::tuple{XmlField("ID", &CFurniture::ID), XmlField("CurLevel", &CFurniture::CurLevel)};
//     }
//   };
//
// Members are public fields (XmlField) or getter/setter pairs (XmlProperty);
// whatever is not listed is not saved. Reading creates the record with its
// default constructor, then assigns the members found, in document order and
// by name (properties through their setters); unknown elements are skipped,
// missing members keep their constructed value, and an element marked
// xsi:nil="true" reads as the type's default (null for a shared_ptr).
//
// A trait provides:
//   static std::string Name();            element name when it stands alone or is a list item
//   static constexpr bool Namespaced;     a stand-alone element carries xmlns:xsd and xmlns:xsi
//   static void WriteContent(XmlTextWriter&, const T&);   inside the open element
//   static T ReadContent(const pugi::xml_node& element);   throws XmlValueError
//   static bool IsNil(const T&);          optional: a null value
#pragma once

#include <charconv>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "core/date_time.h"
#include "core/xml_text_writer.h"

// A stored text that cannot be read as the requested type.
class XmlValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
struct XmlValue;

namespace xmlvalue {

std::string_view Trim(std::string_view text);
bool IsNilElement(const pugi::xml_node& element);
// The element's text ("" for an empty element).
std::string_view TextOf(const pugi::xml_node& element);
[[noreturn]] void Fail(std::string_view what, std::string_view text);

std::string FormatFloat(float value);
std::string FormatDouble(double value);
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);
bool ParseBool(std::string_view text);
std::string FormatDateTime(const DateTime& value);
DateTime ParseDateTime(std::string_view text);

template <class I>
std::string FormatInteger(I value) {
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, end);
}

template <class I>
I ParseInteger(std::string_view text) {
  std::string_view t = Trim(text);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  I value{};
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) Fail("an integer of this width", text);
  return value;
}

template <class T>
constexpr bool HasIsNil = requires(const T& v) { XmlValue<T>::IsNil(v); };

template <class T>
bool IsNil(const T& value) {
  if constexpr (HasIsNil<T>) return XmlValue<T>::IsNil(value);
  else return false;
}

// The element `name` holding `value`; stand-alone elements of list and class
// values carry the two schema namespace declarations.
template <class T>
void WriteElement(XmlTextWriter& w, std::string_view name, const T& value, bool standalone) {
  w.StartElement(name);
  if (standalone && XmlValue<T>::Namespaced) w.SchemaNamespaces();
  if (IsNil(value)) w.Attribute("xsi:nil", "true");
  else XmlValue<T>::WriteContent(w, value);
  w.EndElement();
}

// A member or list item; a null member is left out.
template <class T>
void WriteMember(XmlTextWriter& w, std::string_view name, const T& value) {
  if (!IsNil(value)) WriteElement(w, name, value, false);
}

template <class T>
T ReadElement(const pugi::xml_node& element) {
  if (IsNilElement(element)) return T{};
  return XmlValue<T>::ReadContent(element);
}

// An element that must be named after T.
template <class T>
T ReadStandalone(const pugi::xml_node& element) {
  const std::string expected = XmlValue<T>::Name();
  if (expected != element.name())
    throw XmlValueError("element <" + std::string(element.name()) + "> where <" + expected + "> was expected");
  return ReadElement<T>(element);
}

// Parses a whole document; throws XmlValueError when it is not well formed.
pugi::xml_node ParseDocument(pugi::xml_document& doc, std::string_view text);

template <class T>
std::string WriteDocument(const T& value) {
  XmlTextWriter w;
  WriteElement(w, XmlValue<T>::Name(), value, true);
  return w.Take();
}

template <class T>
T ReadDocument(std::string_view text) {
  pugi::xml_document doc;
  return ReadStandalone<T>(ParseDocument(doc, text));
}

// "int" -> "Int", for "ArrayOfInt".
std::string Capitalized(std::string name);

// A saved collection keeps what it can: an entry that cannot be read is
// dropped alone, with a log line, and the rest loads.
void DropDamagedEntry(const std::string& collection, const std::string& why);

}  // namespace xmlvalue

// --- primitives -------------------------------------------------------------

template <>
struct XmlValue<bool> {
  static std::string Name() { return "boolean"; }
  static constexpr bool Namespaced = false;
  static void WriteContent(XmlTextWriter& w, bool v) { w.Text(v ? "true" : "false"); }
  static bool ReadContent(const pugi::xml_node& e) { return xmlvalue::ParseBool(xmlvalue::TextOf(e)); }
};

template <class I>
  requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char> &&
           !std::is_same_v<I, wchar_t> && !std::is_same_v<I, char8_t> && !std::is_same_v<I, char16_t> &&
           !std::is_same_v<I, char32_t>)
struct XmlValue<I> {
  static std::string Name() {
    constexpr bool s = std::is_signed_v<I>;
    if constexpr (sizeof(I) == 1) return s ? "byte" : "unsignedByte";
    else if constexpr (sizeof(I) == 2) return s ? "short" : "unsignedShort";
    else if constexpr (sizeof(I) == 4) return s ? "int" : "unsignedInt";
    else return s ? "long" : "unsignedLong";
  }
  static constexpr bool Namespaced = false;
  static void WriteContent(XmlTextWriter& w, I v) { w.Text(xmlvalue::FormatInteger(v)); }
  static I ReadContent(const pugi::xml_node& e) { return xmlvalue::ParseInteger<I>(xmlvalue::TextOf(e)); }
};

template <>
struct XmlValue<float> {
  static std::string Name() { return "float"; }
  static constexpr bool Namespaced = false;
  static void WriteContent(XmlTextWriter& w, float v) { w.Text(xmlvalue::FormatFloat(v)); }
  static float ReadContent(const pugi::xml_node& e) { return xmlvalue::ParseFloat(xmlvalue::TextOf(e)); }
};

template <>
struct XmlValue<double> {
  static std::string Name() { return "double"; }
  static constexpr bool Namespaced = false;
  static void WriteContent(XmlTextWriter& w, double v) { w.Text(xmlvalue::FormatDouble(v)); }
  static double ReadContent(const pugi::xml_node& e) { return xmlvalue::ParseDouble(xmlvalue::TextOf(e)); }
};

template <>
struct XmlValue<std::string> {
  static std::string Name() { return "string"; }
  static constexpr bool Namespaced = false;
  static void WriteContent(XmlTextWriter& w, const std::string& v) { w.Text(v); }
  static std::string ReadContent(const pugi::xml_node& e) { return std::string(xmlvalue::TextOf(e)); }
};

template <>
struct XmlValue<DateTime> {
  static std::string Name() { return "dateTime"; }
  static constexpr bool Namespaced = false;
  static void WriteContent(XmlTextWriter& w, const DateTime& v) { w.Text(xmlvalue::FormatDateTime(v)); }
  static DateTime ReadContent(const pugi::xml_node& e) { return xmlvalue::ParseDateTime(xmlvalue::TextOf(e)); }
};

// Bytes: one Base64 text, not a list.
template <>
struct XmlValue<std::vector<std::uint8_t>> {
  static std::string Name() { return "base64Binary"; }
  static constexpr bool Namespaced = false;
  static void WriteContent(XmlTextWriter& w, const std::vector<std::uint8_t>& v);
  static std::vector<std::uint8_t> ReadContent(const pugi::xml_node& e);
};

// --- lists and sets ----------------------------------------------------------

template <class Container, class Item>
struct XmlSequence {
  static std::string Name() { return "ArrayOf" + xmlvalue::Capitalized(XmlValue<Item>::Name()); }
  static constexpr bool Namespaced = true;
  static void WriteContent(XmlTextWriter& w, const Container& items) {
    const std::string itemName = XmlValue<Item>::Name();
    for (const Item& item : items) xmlvalue::WriteElement<Item>(w, itemName, item, false);
  }
  static Container ReadContent(const pugi::xml_node& e) {
    const std::string itemName = XmlValue<Item>::Name();
    Container out;
    for (pugi::xml_node child : e.children()) {
      if (child.type() != pugi::node_element || itemName != child.name()) continue;
      try {
        if constexpr (requires { out.push_back(std::declval<Item>()); }) out.push_back(xmlvalue::ReadElement<Item>(child));
        else out.insert(xmlvalue::ReadElement<Item>(child));
      } catch (const XmlValueError& damaged) {
        xmlvalue::DropDamagedEntry(Name(), damaged.what());
      }
    }
    return out;
  }
};

template <class T, class A>
struct XmlValue<std::vector<T, A>> : XmlSequence<std::vector<T, A>, T> {};
template <class T, class C, class A>
struct XmlValue<std::set<T, C, A>> : XmlSequence<std::set<T, C, A>, T> {};
template <class T, class H, class E, class A>
struct XmlValue<std::unordered_set<T, H, E, A>> : XmlSequence<std::unordered_set<T, H, E, A>, T> {};

// --- nullable values ---------------------------------------------------------

template <class T>
struct XmlValue<std::shared_ptr<T>> {
  static std::string Name() { return XmlValue<T>::Name(); }
  static constexpr bool Namespaced = XmlValue<T>::Namespaced;
  static bool IsNil(const std::shared_ptr<T>& v) { return !v; }
  static void WriteContent(XmlTextWriter& w, const std::shared_ptr<T>& v) { XmlValue<T>::WriteContent(w, *v); }
  static std::shared_ptr<T> ReadContent(const pugi::xml_node& e) {
    return std::make_shared<T>(XmlValue<T>::ReadContent(e));
  }
};

// --- records -----------------------------------------------------------------

template <class C, class M>
struct XmlFieldMember {
  const char* name;
  M C::*member;
  void Write(XmlTextWriter& w, const C& obj) const { xmlvalue::WriteMember(w, name, obj.*member); }
  bool TryRead(const pugi::xml_node& e, C& obj) const {
    if (std::string_view(name) != e.name()) return false;
    obj.*member = xmlvalue::ReadElement<M>(e);
    return true;
  }
};

template <class C, class M, class Getter, class Setter>
struct XmlPropertyMember {
  const char* name;
  Getter get;
  Setter set;
  void Write(XmlTextWriter& w, const C& obj) const {
    const M value = std::invoke(get, obj);
    xmlvalue::WriteMember(w, name, value);
  }
  bool TryRead(const pugi::xml_node& e, C& obj) const {
    if (std::string_view(name) != e.name()) return false;
    std::invoke(set, obj, xmlvalue::ReadElement<M>(e));
    return true;
  }
};

template <class C, class M>
XmlFieldMember<C, M> XmlField(const char* name, M C::*member) {
  return {name, member};
}

template <class C, class R, class A>
auto XmlProperty(const char* name, R (C::*get)() const, void (C::*set)(A)) {
  using M = std::decay_t<R>;
  return XmlPropertyMember<C, M, decltype(get), decltype(set)>{name, get, set};
}

// Base of a record's trait; the trait adds Name() and Members().
template <class C>
struct XmlClass {
  static constexpr bool Namespaced = true;
  static void WriteContent(XmlTextWriter& w, const C& obj) {
    std::apply([&](const auto&... m) { (m.Write(w, obj), ...); }, XmlValue<C>::Members());
  }
  static C ReadContent(const pugi::xml_node& e) {
    C obj{};
    const auto members = XmlValue<C>::Members();
    for (pugi::xml_node child : e.children()) {
      if (child.type() != pugi::node_element) continue;
      std::apply([&](const auto&... m) { (m.TryRead(child, obj) || ...); }, members);
    }
    return obj;
  }
};
