// Writes the saved-value XML layout: the declaration, then one element per
// line indented by two spaces per level, LF line ends, an element with text
// on one line, an empty element as "<name />", no final line break.
//
//   XmlTextWriter w;                 // declaration already written
//   w.StartElement("int");
//   w.Text("5");
//   w.EndElement();
//   w.str() == "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<int>5</int>"
#pragma once

#include <string>
#include <string_view>
#include <vector>

class XmlTextWriter {
 public:
  static constexpr const char* Declaration = "<?xml version=\"1.0\" encoding=\"utf-16\"?>";
  static constexpr const char* XsdNamespace = "http://www.w3.org/2001/XMLSchema";
  static constexpr const char* XsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";

  XmlTextWriter();

  void StartElement(std::string_view name);
  // Only right after StartElement.
  void Attribute(std::string_view name, std::string_view value);
  // The two schema namespace declarations, xsd then xsi.
  void SchemaNamespaces();
  // The element's whole text content; an empty text leaves it self-closing.
  void Text(std::string_view text);
  void EndElement();

  const std::string& str() const { return out_; }
  std::string Take() { return std::move(out_); }

 private:
  enum class State { Open, HasChildren, HasText };
  struct Frame {
    std::string name;
    State state = State::Open;
  };
  void CloseStartTag();

  std::string out_;
  std::vector<Frame> stack_;
};

// Markup characters as references; CR and other control characters as
// numeric references so that they read back unchanged.
void AppendXmlEscaped(std::string& out, std::string_view text, bool attribute);
