// Reading an XML document with the system's parser (XmlLite on Windows,
// expat on Linux): its elements in document order, with their names,
// attributes and text. Namespace-aware; no DTD, no external entities.
#pragma once

#include <span>
#include <string_view>

#include "core/text.h"

namespace ohm {

struct XmlName {
  TextView LocalName;
  TextView NamespaceUri;  // empty for none (attributes without a prefix)
};

struct XmlAttribute {
  XmlName Name;
  TextView Value;
};

// The views are valid during the call only.
class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  virtual void OnStart(const XmlName& name, std::span<const XmlAttribute> attributes) = 0;
  // `text` is the character data directly inside the element, children's excluded.
  virtual void OnEnd(const XmlName& name, TextView text) = 0;
};

// Walks the whole document. The bytes are UTF-8 (a byte-order mark allowed),
// whatever the declaration says. False when they are not a well-formed
// document or carry a DTD; the handler may have seen elements by then.
bool ReadXml(std::string_view bytes, XmlHandler& handler);

}  // namespace ohm
