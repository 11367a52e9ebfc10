#pragma once
// XML read back with expat, for tests of the program's SVG charts: a tree of elements, or
// nothing when the text is not well-formed XML.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct XmlElement {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;  // the character data directly inside, entities resolved
  std::vector<XmlElement> children;

  // The attribute's value, "" when it is absent.
  std::string attribute(const std::string& key) const;
  // Every element below this one (not itself), depth first, in document order.
  std::vector<const XmlElement*> descendants() const;
};

std::optional<XmlElement> parseXml(std::string_view text);
