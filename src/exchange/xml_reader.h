#pragma once
// A small reader of XML documents as exchange files are (MatML): elements with
// attributes and text, comments, processing instructions and CDATA sections; the five
// predefined entities and character references. A document type declaration is refused:
// its entities are how a hostile file makes a reader expand gigabytes or read local
// files. Names are kept without their namespace prefix. Text is UTF-8; a file declared
// ISO-8859-1 or windows-1252 is converted, any other encoding refused.
//
// Bounds, so that a damaged or hostile file is refused instead of exhausting the stack or
// memory: kMaxXmlDepth nested elements, kMaxXmlElements elements.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "util/outcome.h"

namespace vrk1 {

inline constexpr int kMaxXmlDepth = 100;
inline constexpr int kMaxXmlElements = 500000;

struct XmlElement {
  std::string name;                                             // local name, without prefix
  std::vector<std::pair<std::string, std::string>> attributes;  // local names
  std::string text;  // the character data directly inside, joined
  std::vector<XmlElement> children;
  int line = 0;  // where the start tag stands

  // The first child of that name, or nullptr.
  const XmlElement* Child(std::string_view childName) const;
  std::vector<const XmlElement*> Children(std::string_view childName) const;
  // The attribute's value, "" when there is none.
  std::string Attribute(std::string_view attributeName) const;
  // The text without the blanks and line ends around it.
  std::string TrimmedText() const;
  // The trimmed text of the first child of that name; "" without one.
  std::string ChildText(std::string_view childName) const;
};

// The document's root element, or a failure whose message names the line and what is
// wrong (OEM).
Result<XmlElement> ParseXml(std::string_view document);

}  // namespace vrk1
