#include "platform/xml_reader.h"

#include <windows.h>
#include <shlwapi.h>
#include <xmllite.h>

#include <climits>
#include <vector>

#include "platform/win32/system_library_win32.h"

namespace ohm {

namespace {

// mingw-w64 ships no import library for xmllite.dll: its two routines are looked up.
using CreateReader = HRESULT(WINAPI*)(REFIID, void**, IMalloc*);
using CreateInput = HRESULT(WINAPI*)(IUnknown*, IMalloc*, LPCWSTR, BOOL, LPCWSTR, IXmlReaderInput**);
constexpr GUID kIidXmlReader = {0x7279fc81, 0x709d, 0x4095, {0xb6, 0x3d, 0x69, 0xfe, 0x4b, 0x0d, 0x90, 0x30}};
constexpr TextView kXmlnsUri = u"http://www.w3.org/2000/xmlns/";
// XmlLite's default, held to here as well, since not every XmlLite enforces it.
constexpr std::size_t kMaxDepth = 256;

struct XmlLite {
  CreateReader Reader = nullptr;
  CreateInput Input = nullptr;
};

const XmlLite& Library() {
  static XmlLite routines;
  static bool tried = false;
  if (!tried) {
    tried = true;
    const HMODULE module = LoadSystemLibrary(L"xmllite.dll");
    if (module == nullptr || !FindRoutine(module, "CreateXmlReader", routines.Reader) ||
        !FindRoutine(module, "CreateXmlReaderInputWithEncodingName", routines.Input)) {
      routines = {};
    }
  }
  return routines;
}

template <class Interface>
struct Held {
  Interface* p = nullptr;
  ~Held() {
    if (p) p->Release();
  }
};

TextView View(const WCHAR* text, UINT length) { return text ? TextView(U(text), length) : TextView(); }

bool CurrentName(IXmlReader* reader, Text& uri, Text& local) {
  const WCHAR* text = nullptr;
  UINT length = 0;
  if (FAILED(reader->GetNamespaceUri(&text, &length))) return false;
  uri.assign(View(text, length));
  if (FAILED(reader->GetLocalName(&text, &length))) return false;
  local.assign(View(text, length));
  return true;
}

// The element the reader stands on, with its attributes (namespace
// declarations left out, as expat leaves them).
bool ReportStart(IXmlReader* reader, XmlHandler& handler) {
  Text uri, local;
  if (!CurrentName(reader, uri, local)) return false;
  std::vector<Text> texts;  // uri, local name, value of each attribute
  HRESULT hr = reader->MoveToFirstAttribute();
  while (hr == S_OK) {
    Text attribute_uri, attribute_local;
    const WCHAR* value = nullptr;
    UINT length = 0;
    if (!CurrentName(reader, attribute_uri, attribute_local) || FAILED(reader->GetValue(&value, &length))) {
      return false;
    }
    if (attribute_uri != kXmlnsUri) {
      texts.push_back(static_cast<Text&&>(attribute_uri));
      texts.push_back(static_cast<Text&&>(attribute_local));
      texts.emplace_back(View(value, length));
    }
    hr = reader->MoveToNextAttribute();
  }
  if (FAILED(hr) || FAILED(reader->MoveToElement())) return false;
  std::vector<XmlAttribute> attributes(texts.size() / 3);
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    attributes[i] = {{texts[3 * i + 1], texts[3 * i]}, texts[3 * i + 2]};
  }
  handler.OnStart({local, uri}, attributes);
  return true;
}

bool Walk(IXmlReader* reader, XmlHandler& handler) {
  std::vector<Text> texts;  // one per open element
  bool saw_root = false;
  XmlNodeType type;
  HRESULT hr;
  while ((hr = reader->Read(&type)) == S_OK) {
    if (type == XmlNodeType_Element) {
      if (texts.size() >= kMaxDepth) return false;
      const bool empty = reader->IsEmptyElement();
      if (!ReportStart(reader, handler)) return false;
      saw_root = true;
      if (empty) {
        Text uri, local;
        if (!CurrentName(reader, uri, local)) return false;
        handler.OnEnd({local, uri}, {});
      } else {
        texts.emplace_back();
      }
    } else if (type == XmlNodeType_EndElement) {
      Text uri, local;
      if (texts.empty() || !CurrentName(reader, uri, local)) return false;
      const Text text = static_cast<Text&&>(texts.back());
      texts.pop_back();
      handler.OnEnd({local, uri}, text);
    } else if (type == XmlNodeType_Text || type == XmlNodeType_CDATA || type == XmlNodeType_Whitespace) {
      const WCHAR* value = nullptr;
      UINT length = 0;
      if (FAILED(reader->GetValue(&value, &length))) return false;
      if (!texts.empty()) texts.back() += View(value, length);
    }
  }
  return hr == S_FALSE && saw_root && texts.empty();
}

// Wine's XmlLite fails an assertion on a document of nothing but a
// declaration, loops at an end with elements still open and on a reference
// without its ';'. None of that is well-formed, so it is refused before
// XmlLite sees it: one root, every element closed, and outside comments,
// CDATA sections and processing instructions every '&' opens a reference.
bool CouldBeDocument(std::string_view bytes) {
  static constexpr std::string_view kOpaque[][2] = {{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};
  std::size_t depth = 0;
  bool root_closed = false;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const std::string_view rest = bytes.substr(at);
    bool skipped = false;
    for (const auto& opaque : kOpaque) {
      if (rest.substr(0, opaque[0].size()) != opaque[0]) continue;
      const std::size_t close = rest.find(opaque[1], opaque[0].size());
      if (close == std::string_view::npos) return false;
      at += close + opaque[1].size() - 1;
      skipped = true;
      break;
    }
    if (skipped) continue;
    if (rest[0] == '<') {
      if (rest.size() < 2 || rest[1] == '!') return false;  // a DTD, which the reader refuses anyway
      std::size_t end = 1;
      for (char quote = 0; end < rest.size() && (quote != 0 || rest[end] != '>'); ++end) {
        if (quote == 0 && (rest[end] == '"' || rest[end] == '\'')) {
          quote = rest[end];
        } else if (rest[end] == quote) {
          quote = 0;
        }
      }
      if (end == rest.size()) return false;
      if (rest[1] == '/') {
        if (depth == 0) return false;
        root_closed = --depth == 0;
      } else if (root_closed) {
        return false;
      } else if (rest[end - 1] == '/') {
        root_closed = depth == 0;
      } else {
        ++depth;
      }
      at += end;
    } else if (rest[0] == '&') {
      std::size_t n = 1;
      while (n < rest.size() && n < 40 && rest[n] != ';' && rest[n] != '<' && rest[n] != '&' && rest[n] > ' ') ++n;
      if (n == 1 || n >= rest.size() || rest[n] != ';') return false;
    }
  }
  return root_closed;
}

}  // namespace

bool ReadXml(std::string_view bytes, XmlHandler& handler) {
  const XmlLite& xmllite = Library();
  if (xmllite.Reader == nullptr || bytes.size() > UINT_MAX || !CouldBeDocument(bytes)) return false;
  Held<IStream> stream;
  stream.p = SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
  if (stream.p == nullptr) return false;
  Held<IUnknown> input;
  Held<IXmlReader> reader;
  // Not a hint: the bytes are UTF-8 whatever the declaration says.
  if (FAILED(xmllite.Input(stream.p, nullptr, L"utf-8", FALSE, nullptr, &input.p)) ||
      FAILED(xmllite.Reader(kIidXmlReader, reinterpret_cast<void**>(&reader.p), nullptr)) ||
      FAILED(reader.p->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit)) ||
      FAILED(reader.p->SetInput(input.p))) {
    return false;
  }
  return Walk(reader.p, handler);
}

}  // namespace ohm
