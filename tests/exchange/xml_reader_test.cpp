// The reader of exchange files' XML: what it reads, and hostile or damaged documents it
// refuses with the line and the fault instead of crashing, hanging or expanding entities.
#include "exchange/xml_reader.h"

#include <gtest/gtest.h>

#include "util/code_pages.h"

namespace vrk1 {
namespace {

TEST(XmlReaderTest, ElementsAttributesTextReferencesCdataAndComments) {
  const Result<XmlElement> root = ParseXml(
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- a comment -->\n"
      "<m:Doc xmlns:m=\"urn:x\" a='1 &amp; 2'>\n  <Name>A&lt;B&#x20AC;&#228;</Name>"
      "<Empty/><Name><![CDATA[<raw> & ]]>tail</Name><?pi skipped?></m:Doc>\n");
  ASSERT_TRUE(root.IsDone()) << root.What().Message();
  EXPECT_EQ(root->name, "Doc");
  EXPECT_EQ(root->Attribute("a"), "1 & 2");
  EXPECT_EQ(root->Attribute("m"), "urn:x");  // a namespace declaration is kept by local name
  ASSERT_EQ(root->Children("Name").size(), 2u);
  EXPECT_EQ(root->ChildText("Name"), "A<B€ä");
  EXPECT_EQ(root->Children("Name")[1]->text, "<raw> & tail");
  EXPECT_NE(root->Child("Empty"), nullptr);
  EXPECT_EQ(root->Child("Missing"), nullptr);
}

TEST(XmlReaderTest, Latin1DocumentsAreReadAsUtf8) {
  const Result<XmlElement> root = ParseXml(
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>Gr\xF6\xDF"
      "e \xB5</a>");
  ASSERT_TRUE(root.IsDone());
  EXPECT_EQ(root->text, "Größe µ");
}

TEST(XmlReaderTest, HostileAndDamagedDocumentsAreRefusedNamingTheLine) {
  std::string deep;
  for (int i = 0; i < kMaxXmlDepth + 1; ++i) deep += "<a>";
  for (int i = 0; i < kMaxXmlDepth + 1; ++i) deep += "</a>";
  const struct {
    std::string document;
    const char* says;
  } cases[] = {
      {"<!DOCTYPE a [<!ENTITY x \"xxxxxxxx\"><!ENTITY y \"&x;&x;&x;\">]><a>&y;</a>", "DOCTYPE"},
      {"<a>\n&bomb;</a>", "Zeile 2: unbekannte Entität &bomb;"},
      {"<a>&#0;</a>", "Zeichenverweis"},
      {"<a>& b</a>", "\"&\" ohne Entität"},
      {"<a><b></a>", "End-Tag </a> passt nicht zu <b>"},
      {"<a>", "Dokument endet in <a>"},
      {"<a x=1/>", "ohne Anführungszeichen"},
      {"<a x=\"<\"/>", "\"<\" im Wert"},
      {"<a/><b/>", "Text nach dem Ende"},
      {"text", "kein Element"},
      {"", "kein Element"},
      {"<a><!-- open", "Kommentar ohne Ende"},
      {"<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>", "UTF-16"},
      {"\xFF\xFE<\0a\0/\0>\0", "UTF-16"},
      {deep, "tiefer als 100"},
      {"<a>< b/></a>", "ohne Elementnamen"},
  };
  for (const auto& c : cases) {
    const Result<XmlElement> root = ParseXml(c.document);
    ASSERT_FALSE(root.IsDone()) << c.document;
    const std::string message = Cp850ToUtf8(root.What().Message());
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
    EXPECT_TRUE(message.starts_with("XML-Datei")) << message;
  }
}

TEST(XmlReaderTest, NestingUpToTheBoundIsRead) {
  std::string deep;
  for (int i = 0; i < kMaxXmlDepth; ++i) deep += "<a>";
  for (int i = 0; i < kMaxXmlDepth; ++i) deep += "</a>";
  EXPECT_TRUE(ParseXml(deep).IsDone());
}

}  // namespace
}  // namespace vrk1
