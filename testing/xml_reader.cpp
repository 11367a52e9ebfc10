/*
 * Runs expat over the whole text at once and builds the tree from its callbacks: a start tag adds
 * a child to the innermost open element, an end tag closes it, and character data goes to
 * whichever is open.
 */
#include "testing/xml_reader.h"

#include <expat.h>

namespace {

struct Builder {
  XmlElement root;
  // The path from the root to the innermost open element. Adding a child may move its siblings,
  // but those are already closed, so no pointer here is left dangling.
  std::vector<XmlElement*> open;
};

void startElement(void* data, const XML_Char* name, const XML_Char** attributes) {
  auto* builder = static_cast<Builder*>(data);
  XmlElement* element = &builder->root;
  if (!builder->open.empty()) element = &builder->open.back()->children.emplace_back();
  element->name = name;
  for (const XML_Char** pair = attributes; *pair != nullptr; pair += 2) {
    element->attributes[pair[0]] = pair[1];
  }
  builder->open.push_back(element);
}

void endElement(void* data, const XML_Char*) {
  static_cast<Builder*>(data)->open.pop_back();
}

void characters(void* data, const XML_Char* text, int length) {
  auto* builder = static_cast<Builder*>(data);
  if (!builder->open.empty()) {
    // Appended, as expat may deliver one stretch of text in several calls; text before and after a
    // child element is joined.
    builder->open.back()->text.append(text, static_cast<std::size_t>(length));
  }
}

void collect(const XmlElement& element, std::vector<const XmlElement*>& found) {
  for (const XmlElement& child : element.children) {
    found.push_back(&child);
    collect(child, found);
  }
}

}  // namespace

std::string XmlElement::attribute(const std::string& key) const {
  auto found = attributes.find(key);
  return found == attributes.end() ? "" : found->second;
}

std::vector<const XmlElement*> XmlElement::descendants() const {
  std::vector<const XmlElement*> found;
  collect(*this, found);
  return found;
}

std::optional<XmlElement> parseXml(std::string_view text) {
  Builder builder;
  XML_Parser parser = XML_ParserCreate("UTF-8");
  XML_SetUserData(parser, &builder);
  XML_SetElementHandler(parser, startElement, endElement);
  XML_SetCharacterDataHandler(parser, characters);
  // The final 1 marks the end of the input, so an unclosed element or an empty text is an error.
  bool parsed = XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1) == XML_STATUS_OK;
  XML_ParserFree(parser);
  if (!parsed) return std::nullopt;
  return builder.root;
}
