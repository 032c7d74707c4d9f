#include "platform/xml_reader.h"

#include <expat.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ohm {

namespace {

// Between a namespace URI and a local name: a control character, which no
// well-formed document can contain.
constexpr char kSeparator = '\x1F';
// XmlLite's default depth limit, held to on both systems alike.
constexpr std::size_t kMaxDepth = 256;

struct Name {
  Text Uri;
  Text Local;
  XmlName View() const { return {Local, Uri}; }
};

Name SplitName(const char* expat_name) {
  const std::string_view name(expat_name);
  const std::size_t cut = name.find(kSeparator);
  if (cut == std::string_view::npos) return {{}, FromUtf8(name)};
  return {FromUtf8(name.substr(0, cut)), FromUtf8(name.substr(cut + 1))};
}

struct Walk {
  XML_Parser Parser = nullptr;
  XmlHandler* Handler = nullptr;
  std::vector<std::string> Texts;  // one per open element, UTF-8
  bool Refused = false;
  bool SawRoot = false;

  void Refuse() {
    Refused = true;
    XML_StopParser(Parser, XML_FALSE);
  }
};

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** atts) {
  Walk& walk = *static_cast<Walk*>(data);
  if (walk.Texts.size() >= kMaxDepth) return walk.Refuse();
  walk.SawRoot = true;
  std::vector<Name> names;
  std::vector<Text> values;
  for (const XML_Char** a = atts; a[0] != nullptr; a += 2) {
    names.push_back(SplitName(a[0]));
    values.push_back(FromUtf8(a[1]));
  }
  std::vector<XmlAttribute> attributes(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) attributes[i] = {names[i].View(), values[i]};
  const Name element = SplitName(name);
  walk.Handler->OnStart(element.View(), attributes);
  walk.Texts.emplace_back();
}

void XMLCALL OnEnd(void* data, const XML_Char* name) {
  Walk& walk = *static_cast<Walk*>(data);
  const Text text = FromUtf8(walk.Texts.back());
  walk.Texts.pop_back();
  const Name element = SplitName(name);
  walk.Handler->OnEnd(element.View(), text);
}

void XMLCALL OnText(void* data, const XML_Char* s, int length) {
  Walk& walk = *static_cast<Walk*>(data);
  if (!walk.Texts.empty()) walk.Texts.back().append(s, static_cast<std::size_t>(length));
}

// A DTD could declare entities that expand beyond measure: none is taken.
void XMLCALL OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  static_cast<Walk*>(data)->Refuse();
}

}  // namespace

bool ReadXml(std::string_view bytes, XmlHandler& handler) {
  // The encoding given here overrides the document's declaration.
  XML_Parser parser = XML_ParserCreateNS("UTF-8", kSeparator);
  if (parser == nullptr) return false;
  Walk walk;
  walk.Parser = parser;
  walk.Handler = &handler;
  XML_SetUserData(parser, &walk);
  XML_SetElementHandler(parser, OnStart, OnEnd);
  XML_SetCharacterDataHandler(parser, OnText);
  XML_SetStartDoctypeDeclHandler(parser, OnDoctype);
  XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);

  bool ok = true;
  // Fed in pieces: XML_Parse takes an int length.
  constexpr std::size_t kPiece = 1 << 20;
  std::size_t at = 0;
  do {
    const std::size_t n = std::min(kPiece, bytes.size() - at);
    const bool last = at + n == bytes.size();
    ok = XML_Parse(parser, bytes.data() + at, static_cast<int>(n), last ? XML_TRUE : XML_FALSE) == XML_STATUS_OK;
    at += n;
  } while (ok && at < bytes.size());
  ok = ok && !walk.Refused && walk.SawRoot;
  XML_ParserFree(parser);
  return ok;
}

}  // namespace ohm
