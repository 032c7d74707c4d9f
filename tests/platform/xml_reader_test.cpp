// The system's XML parser behind ReadXml: expat here, XmlLite in the Windows
// test binary; both must hand over the same elements.
#include "platform/xml_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace ohm {
namespace {

// Each event as one line: "+{uri}name a=v ..." and "-name 'text'".
class Recorder : public XmlHandler {
 public:
  std::string Log;
  void OnStart(const XmlName& name, std::span<const XmlAttribute> attributes) override {
    Log += "+{" + ToUtf8(name.NamespaceUri) + "}" + ToUtf8(name.LocalName);
    for (const XmlAttribute& a : attributes) {
      Log += " {" + ToUtf8(a.Name.NamespaceUri) + "}" + ToUtf8(a.Name.LocalName) + "=" + ToUtf8(a.Value);
    }
    Log += "\n";
  }
  void OnEnd(const XmlName& name, TextView text) override {
    Log += "-" + ToUtf8(name.LocalName) + " '" + ToUtf8(text) + "'\n";
  }
};

TEST(XmlReaderTest, HandsOverNamesAttributesAndOwnText) {
  const std::string document =
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-16\"?>\r\n"
      "<r xmlns=\"urn:a\" xmlns:b=\"urn:b\"><b:e k=\"1 &amp; 2\" b:q=\"x\"/>"
      "<t>A<i>in</i>B &#x20AC;<![CDATA[<c>]]></t></r>";
  Recorder recorder;
  ASSERT_TRUE(ReadXml(document, recorder));
  EXPECT_EQ(recorder.Log,
            "+{urn:a}r\n"
            "+{urn:b}e {}k=1 & 2 {urn:b}q=x\n"
            "-e ''\n"
            "+{urn:a}t\n"
            "+{urn:a}i\n"
            "-i 'in'\n"
            "-t 'AB \xE2\x82\xAC<c>'\n"
            "-r ''\n");
}

TEST(XmlReaderTest, RefusesWhatIsNotAWholeDocument) {
  const char* const cases[] = {
      "",
      "<?xml version=\"1.0\"?>",
      "<r><e></r>",
      "<r>",
      "<r/><s/>",
      "\xEF\xBB\xBF",
      "<r>&am",
      "<r>a &b</r>",
      // No DTD, so no entity that could expand without end.
      "<!DOCTYPE r [<!ENTITY a \"aa\">]><r>&a;</r>",
  };
  for (const char* c : cases) {
    Recorder recorder;
    EXPECT_FALSE(ReadXml(c, recorder)) << c;
  }
  std::string deep;
  for (int i = 0; i < 300; ++i) deep += "<e>";
  for (int i = 0; i < 300; ++i) deep += "</e>";
  Recorder recorder;
  EXPECT_FALSE(ReadXml(deep, recorder));
}

}  // namespace
}  // namespace ohm
