/*
 * Builds the XML in one string, with a stack that holds a frame for each unclosed element.
 * StartElement leaves its tag open so that attributes can follow; the first child or text then
 * closes it with '>'. EndElement reads the state of the top frame to choose between a self-closing
 * tag, a closing tag on its own line and one right behind the text.
 */
#include "core/xml_text_writer.h"

#include <cstdio>

XmlTextWriter::XmlTextWriter() : out_(Declaration) {}

void XmlTextWriter::CloseStartTag() {
  if (stack_.empty()) return;
  Frame& parent = stack_.back();
  if (parent.state == State::Open) {
    out_ += '>';
    parent.state = State::HasChildren;
  }
}

void XmlTextWriter::StartElement(std::string_view name) {
  CloseStartTag();
  out_ += '\n';
  // Measured before the push: the root gets 0 spaces, its child 2.
  out_.append(stack_.size() * 2, ' ');
  out_ += '<';
  out_ += name;
  stack_.push_back({std::string(name), State::Open});
}

void XmlTextWriter::Attribute(std::string_view name, std::string_view value) {
  out_ += ' ';
  out_ += name;
  out_ += "=\"";
  AppendXmlEscaped(out_, value, true);
  out_ += '"';
}

void XmlTextWriter::SchemaNamespaces() {
  Attribute("xmlns:xsd", XsdNamespace);
  Attribute("xmlns:xsi", XsiNamespace);
}

void XmlTextWriter::Text(std::string_view text) {
  if (text.empty() || stack_.empty()) return;
  Frame& f = stack_.back();
  // Once the element has a child or a text, further text is ignored.
  if (f.state != State::Open) return;
  out_ += '>';
  AppendXmlEscaped(out_, text, false);
  f.state = State::HasText;
}

void XmlTextWriter::EndElement() {
  if (stack_.empty()) return;
  Frame f = std::move(stack_.back());
  stack_.pop_back();
  switch (f.state) {
    case State::Open:
      out_ += " />";
      return;
    case State::HasChildren:
      out_ += '\n';
      // The frame is already popped, so this matches the indent of the start tag.
      out_.append(stack_.size() * 2, ' ');
      break;
    case State::HasText:
      break;
  }
  out_ += "</";
  out_ += f.name;
  out_ += '>';
}

void AppendXmlEscaped(std::string& out, std::string_view text, bool attribute) {
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"':
        if (attribute) out += "&quot;";
        else out += c;
        break;
      case '\n':
        // A parser would read a raw line break in an attribute as a space.
        if (attribute) out += "&#xA;";
        else out += c;
        break;
      case '\t':
        if (attribute) out += "&#x9;";
        else out += c;
        break;
      default:
        // CR lands here and becomes a reference, because a parser turns a raw CR into LF.
        if (u < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "&#x%X;", u);
          out += buf;
        } else {
          out += c;
        }
    }
  }
}
