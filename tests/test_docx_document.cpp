/*
 * Checks the Word report writer from its small parts up: a PNG's size read from its header, XML
 * escaping, picture size and print scale, table and core-property XML, then whole documents built
 * through DocxDocument and read back as a zip. A DocxDocument is driven by paragraph numbers
 * counted from 1. AddParagraph appends a paragraph, the Set calls style one paragraph, and
 * PasteAtLastSentence puts the shell's picture of a chart into the last paragraph. Save or Show
 * writes the package, and Show then asks the shell to open it. Failures come back as
 * DocumentError: NotWritten when no file could be made, NotOpened when only opening failed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "report/docx/docx_document.h"
#include "report/docx/docx_form_parts.h"
#include "report/docx/docx_parts.h"
#include "report/docx/docx_xml.h"
#include "report/page_geometry.h"
#include "report/png_size.h"
#include "support/docx_reader.h"
#include "support/fake_shell.h"
#include "support/picture_shell.h"
#include "support/scratch_dir.h"
#include "support/sized_chart.h"
#include "support/test_png.h"

namespace qta {
namespace {

using test::EntryContent;
using test::Occurrences;
using test::ReadZip;

TEST(PngSize, ReadsTheHeaderAndRejectsWhatIsNoPng) {
  EXPECT_EQ(PngSize(test::TestPng(640, 400))->width, 640);
  EXPECT_EQ(PngSize(test::TestPng(640, 400))->height, 400);

  std::string zero_width = test::TestPng(3, 2);
  // Bytes 16 to 19 of a PNG hold its width, after the 8-byte signature and the first chunk's
  // length and type, so this sets the width to 0.
  zero_width.replace(16, 4, std::string(4, '\0'));
  // Plain text, an empty string, a PNG cut short at 20 bytes before its height is whole, and a
  // zero width all give no size.
  for (const std::string& bytes : {std::string("picture of Chart_Scan"), std::string(),
                                   test::TestPng(3, 2).substr(0, 20), zero_width}) {
    EXPECT_FALSE(PngSize(bytes).has_value()) << bytes.size() << " bytes";
  }
}

// Markup characters become entities, and other UTF-8 text passes through, ideographic spaces
// included. A control character other than tab, a NUL, and each byte that is not valid UTF-8 all
// become the same three-byte replacement sequence, one per byte, so two stray bytes give two.
TEST(DocxParts, XmlEscapingKeepsTextAsWrittenAndReplacesWhatXmlForbids) {
  const struct {
    std::string text;
    std::string escaped;
  } cases[] = {
      {"A&B <1>", "A&amp;B &lt;1&gt;"},
      {"\"引号\" 'x'", "&quot;引号&quot; &apos;x&apos;"},
      {"　　　　1、时效时间：20分钟", "　　　　1、时效时间：20分钟"},
      {std::string("a\x01"
                   "b\tc",
                   5),
       "a\xEF\xBF\xBD"
       "b\tc"},                                      // control character
      {"a\xB9\xB9z", "a\xEF\xBF\xBD\xEF\xBF\xBDz"},  // GBK bytes, not UTF-8
      {std::string("a\0b", 3),
       "a\xEF\xBF\xBD"
       "b"},
  };
  for (const auto& c : cases) EXPECT_EQ(XmlEscaped(c.text), c.escaped) << c.text;
}

TEST(DocxParts, PicturesKeepTheirPixelsAt96DpiUpToTheTextWidth) {
  // At 96 dpi a pixel is 9525 EMU, so a 400 by 300 picture keeps its size: 3810000 by 2857500 EMU.
  EXPECT_EQ(PictureExtent({400, 300}).cx, 400 * 9525);
  EXPECT_EQ(PictureExtent({400, 300}).cy, 300 * 9525);
  // 1200 pixels would be wider than the text, so the width is capped at kTextWidthEmu and the
  // height follows at the same 2:1 ratio.
  const Extent wide = PictureExtent({1200, 600});
  EXPECT_EQ(wide.cx, kTextWidthEmu);
  EXPECT_EQ(wide.cy, kTextWidthEmu / 2);
}

// The least whole scale that prints a picture at 200 ppi: a chart of the text width (5.77 inches)
// needs 1154 pixels across, one printed at 96 dpi 2.08 times its pixels.
TEST(DocxParts, PicturesAreScaledTo200PpiOnPaper) {
  const struct {
    PixelSize size;
    int scale;
  } cases[] = {{{626, 317}, 2}, {{1154, 600}, 1}, {{1153, 600}, 2}, {{1600, 800}, 1},
               {{320, 200}, 3}, {{1, 1}, 3},      {{384, 100}, 3},  {{32768, 10}, 1}};
  // Together the two checks pin the scale as the least whole number reaching kPicturePpi over the
  // printed width. 1154 pixels across 5.77 inches give 200 ppi at scale 1, while 1153 fall short
  // and need 2. 626 pixels are wider than the text and print at about 108 ppi, so they need 2. A
  // picture narrower than the text prints at 96 dpi, where 2 gives only 192 ppi, so it takes 3, as
  // 320 by 200 and even 1 by 1 do.
  for (const auto& c : cases) {
    EXPECT_EQ(PictureScale(c.size), c.scale) << c.size.width;
    const double inches = static_cast<double>(PictureExtent(c.size).cx) / kEmuPerInch;
    EXPECT_GE(c.size.width * c.scale / inches, kPicturePpi) << c.size.width;
    EXPECT_LT(c.size.width * (c.scale - 1) / inches, kPicturePpi) << c.size.width;
  }
}

using test::SizedChart;

// Each test gets a fresh scratch folder and a PictureShell, and its document writes report.docx in
// that folder.
class DocxDocumentTest : public ::testing::Test {
 protected:
  test::ScratchDir dir;
  test::PictureShell shell;
  std::string path = (dir.Path() / "report.docx").string();
  DocxDocument document{path, shell, WhenTaken::Replace};
};

TEST_F(DocxDocumentTest, WrittenDocumentReadsBackWithTextsLooksAndPictures) {
  const SizedChart small(200, 100);
  const SizedChart wide(1000, 500);
  document.AddParagraph();
  document.SetFontName(1, "黑体 ");
  document.SetFontSize(1, 14);
  document.SetText(1, "A&B <1>时效报告");
  document.SetAlignment(1, Alignment::Centred);
  document.AddParagraph();
  document.SetText(2, "    ");
  document.PasteAtLastSentence(small.chart);
  document.SetKeepWithNext(2);
  document.AddParagraph();
  document.SetText(3, "   ");
  document.PasteAtLastSentence(wide.chart);
  document.AddParagraph();
  document.SetText(4, "  two  spaces ");
  document.SetAlignment(4, Alignment::Left);
  document.SetBold(4);
  // Show writes the package and hands its path to the shell to open, exactly once.
  document.Show();

  EXPECT_EQ(shell.opened, std::vector<std::string>{path});
  const auto entries = ReadZip(path);
  ASSERT_TRUE(entries.has_value());
  ASSERT_TRUE(EntryContent(*entries, "[Content_Types].xml").has_value());
  EXPECT_NE(EntryContent(*entries, "_rels/.rels")->find("Target=\"word/document.xml\""),
            std::string::npos);
  // Each picture at its chart's size times the scale that prints it at 200 ppi.
  EXPECT_EQ(EntryContent(*entries, "word/media/image1.png"), test::TestPng(600, 300));
  EXPECT_EQ(EntryContent(*entries, "word/media/image2.png"), test::TestPng(2000, 1000));
  const std::string rels = *EntryContent(*entries, "word/_rels/document.xml.rels");
  EXPECT_NE(rels.find("Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                      "relationships/image\" Target=\"media/image1.png\""),
            std::string::npos);
  EXPECT_NE(rels.find("Id=\"rId2\""), std::string::npos);

  const std::string xml = *EntryContent(*entries, "word/document.xml");
  EXPECT_EQ(Occurrences(xml, "<w:p>"), 4);
  EXPECT_NE(xml.find("<w:p><w:pPr><w:jc w:val=\"center\"/>"), std::string::npos);
  // The trailing space of the font name is trimmed, and size 14 is written as 28 because w:sz
  // counts half-points.
  EXPECT_NE(xml.find("<w:rFonts w:ascii=\"黑体\" w:hAnsi=\"黑体\" w:eastAsia=\"黑体\"/>"
                     "<w:sz w:val=\"28\"/>"),
            std::string::npos);
  EXPECT_NE(xml.find("<w:t xml:space=\"preserve\">A&amp;B &lt;1&gt;时效报告</w:t>"),
            std::string::npos);
  // Bold is set on both the paragraph mark and the run, and the run's spaces, doubled ones
  // included, are kept by xml:space preserve.
  EXPECT_NE(xml.find("<w:jc w:val=\"left\"/><w:rPr><w:b/><w:bCs/></w:rPr></w:pPr><w:r><w:rPr>"
                     "<w:b/><w:bCs/></w:rPr><w:t xml:space=\"preserve\">  two  spaces </w:t>"),
            std::string::npos);
  // The pictures replaced their spacers and appear in order, centred, the wide one scaled to the
  // text; a kept one is kept whole with the next.
  EXPECT_NE(xml.find("<w:p><w:pPr><w:keepNext/><w:keepLines/><w:jc w:val=\"center\"/></w:pPr>"
                     "<w:r><w:drawing>"),
            std::string::npos);
  EXPECT_NE(xml.find("<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:drawing>"),
            std::string::npos);
  EXPECT_EQ(Occurrences(xml, "<wp:inline"), 2);
  // No spacer text survives: each run of spaces set before a paste was replaced by its picture.
  EXPECT_EQ(Occurrences(xml, "<w:t xml:space=\"preserve\">  </w:t>"), 0);
  EXPECT_LT(xml.find("r:embed=\"rId1\""), xml.find("r:embed=\"rId2\""));
  // The small picture at its own pixels: 200 x 9525 by 100 x 9525 EMU.
  EXPECT_NE(xml.find("<wp:extent cx=\"1905000\" cy=\"952500\"/>"), std::string::npos);
  EXPECT_NE(xml.find("<wp:extent cx=\"" + std::to_string(kTextWidthEmu) + "\" cy=\"" +
                     std::to_string(kTextWidthEmu / 2) + "\"/>"),
            std::string::npos);
}

TEST_F(DocxDocumentTest, PackageHoldsSettingsPropertiesAndKeepWithNext) {
  document.AddParagraph();
  document.SetText(1, "A&B时效报告");
  document.AddParagraph();
  document.SetFontSize(2, 14);
  document.SetText(2, "时效小结");
  document.SetKeepWithNext(2);
  document.AddParagraph();
  document.Save();

  const auto entries = ReadZip(path);
  ASSERT_TRUE(entries.has_value());
  const auto part = [&](const std::string& name) {
    return EntryContent(*entries, name).value_or("(missing)");
  };
  EXPECT_NE(part("word/settings.xml")
                .find("<w:compatSetting w:name=\"compatibilityMode\" "
                      "w:uri=\"http://schemas.microsoft.com/office/word\" "
                      "w:val=\"15\"/>"),
            std::string::npos);
  // The title matches the text of paragraph 1, escaped as XML.
  EXPECT_NE(part("docProps/core.xml").find("<dc:title>A&amp;B时效报告</dc:title>"),
            std::string::npos);
  EXPECT_NE(part("docProps/app.xml").find("<Application>QTA-50 时效文件查看器</Application>"),
            std::string::npos);
  const std::string types = part("[Content_Types].xml");
  for (const char* name :
       {"/word/settings.xml", "/word/fontTable.xml", "/docProps/core.xml", "/docProps/app.xml"}) {
    EXPECT_NE(types.find(std::string("PartName=\"") + name + "\""), std::string::npos) << name;
  }
  EXPECT_NE(part("_rels/.rels").find("Target=\"docProps/core.xml\""), std::string::npos);
  EXPECT_NE(part("_rels/.rels").find("Target=\"docProps/app.xml\""), std::string::npos);
  EXPECT_NE(part("word/_rels/document.xml.rels")
                .find("Id=\"rId2\" Type=\"http://schemas."
                      "openxmlformats.org/officeDocument/2006/"
                      "relationships/settings\""),
            std::string::npos);
  // The fonts described so that a reader without them takes a Simplified Chinese face of the
  // same kind: the default Song face by its Windows name, which readers know; the faces of the
  // program's set as their alternative names.
  EXPECT_NE(part("word/_rels/document.xml.rels")
                .find("relationships/fontTable\" Target=\"fontTable.xml\""),
            std::string::npos);
  EXPECT_NE(part("word/styles.xml").find("w:eastAsia=\"SimSun\""), std::string::npos);
  const std::string fonts = part("word/fontTable.xml");
  for (const char* font :
       {"<w:font w:name=\"SimSun\"><w:altName w:val=\"Noto Serif CJK SC\"/><w:panose1 "
        "w:val=\"02010600030101010101\"/>"
        "<w:charset w:val=\"86\"/><w:family w:val=\"auto\"/><w:pitch w:val=\"variable\"/></w:font>",
        "<w:font w:name=\"黑体\"><w:altName w:val=\"Noto Sans CJK SC\"/><w:panose1 "
        "w:val=\"02010609060101010101\"/>"
        "<w:charset w:val=\"86\"/><w:family w:val=\"modern\"/><w:pitch w:val=\"fixed\"/></w:font>",
        "<w:font w:name=\"Times New Roman\"><w:altName w:val=\"Liberation Serif\"/>"}) {
    EXPECT_NE(fonts.find(font), std::string::npos) << font;
  }
  const std::string xml = part("word/document.xml");
  // Only paragraph 2 was kept with the next, so the mark appears once, and before its run
  // properties.
  EXPECT_EQ(Occurrences(xml, "<w:keepNext/>"), 1);
  EXPECT_NE(xml.find("<w:p><w:pPr><w:keepNext/><w:keepLines/><w:rPr><w:sz w:val=\"28\"/>"),
            std::string::npos);
}

// Every text as written: the spaces between numbers and units stay spaces, a no-break space only
// where the text has one; ideographic spaces, characters beyond the basic plane and emoji as
// they are.
TEST_F(DocxDocumentTest, TextsAreWrittenAsGiven) {
  const std::string text =
      "\u3000\u3000时效转速：3000 rpm，2.151 G，1 个峰；20\u00A0分钟 \U00020000 \U0001F600 ✗";
  document.AddParagraph();
  document.SetText(1, text);
  document.Save();
  const auto entries = ReadZip(path);
  ASSERT_TRUE(entries.has_value());
  EXPECT_NE(EntryContent(*entries, "word/document.xml")->find(">" + text + "</w:t>"),
            std::string::npos);
}

// A table's header rows repeat on every page and stay with the row below them; a table kept with
// the next paragraph keeps every row with the next; no row splits.
TEST(DocxParts, TableRowsCarryTheirHeaderAndKeepingMarks) {
  // Three rows of two cells, the first checked below as the header; the third row's first cell is
  // set right-aligned.
  const Table table{{1, 1},
                    {TableRow{{{"序号"}, {"提示"}}}, TableRow{{{"1"}, {"a"}}},
                     TableRow{{{"2", 1, false, Alignment::Right}, {"b"}}}},
                    true,
                    1};
  const std::string xml = TableXml(table);
  // Every row is marked not to split, three in all, and only one row repeats as a header, its mark
  // placed before its text.
  EXPECT_EQ(Occurrences(xml, "<w:cantSplit/>"), 3);
  EXPECT_EQ(Occurrences(xml, "<w:tblHeader/>"), 1);
  EXPECT_LT(xml.find("<w:tblHeader/>"), xml.find("序号"));
  EXPECT_EQ(Occurrences(xml, "<w:keepNext/>"), 2);  // the header row's two cells
  // The last keepNext falls before the first body row, so only the header row keeps with the next.
  EXPECT_LT(xml.rfind("<w:keepNext/>"), xml.find(">1<"));
  EXPECT_NE(xml.find("<w:jc w:val=\"right\"/>"), std::string::npos);
  // Passing true keeps every cell of all three rows with the next: six marks.
  EXPECT_EQ(Occurrences(TableXml(table, true), "<w:keepNext/>"), 6);
}

TEST(DocxParts, CorePropertiesGiveTheCreationTimeInUtc) {
  // The title is escaped like any text, and the seconds count given is written as a UTC timestamp.
  const std::string xml = CorePropertiesXml("<标题>", 1213775000);
  EXPECT_NE(xml.find("<dc:title>&lt;标题&gt;</dc:title>"), std::string::npos);
  EXPECT_NE(xml.find("<dcterms:created xsi:type=\"dcterms:W3CDTF\">2008-06-18T07:43:20Z"
                     "</dcterms:created>"),
            std::string::npos);
}

TEST_F(DocxDocumentTest, TextSetAfterAPastedPictureReplacesIt) {
  document.AddParagraph();
  document.SetText(1, "    ");
  document.PasteAtLastSentence(SizedChart(10, 10).chart);
  document.SetText(1, "文字");
  document.Save();

  const auto entries = ReadZip(path);
  ASSERT_TRUE(entries.has_value());
  // Replacing the text dropped the picture entirely: no media part and no drawing remain.
  EXPECT_FALSE(EntryContent(*entries, "word/media/image1.png").has_value());
  EXPECT_EQ(Occurrences(*EntryContent(*entries, "word/document.xml"), "<wp:inline"), 0);
}

TEST_F(DocxDocumentTest, OperationsThatCannotBeCarriedOutThrowNotWritten) {
  // Runs the operation and requires a DocumentError of kind NotWritten that names the document's
  // path; returning normally counts as a failure.
  const auto expect_not_written = [&](auto operation, const std::string& what) {
    try {
      operation();
      ADD_FAILURE() << what << " did not throw";
    } catch (const DocumentError& error) {
      EXPECT_EQ(error.kind, DocumentError::Kind::NotWritten) << what;
      EXPECT_EQ(error.path, path) << what;
    }
  };
  const SizedChart chart(4, 4);
  // Pasting with no paragraph yet, addressing paragraph 2 when only one exists, or addressing
  // paragraph 0 all throw, so numbers run from 1.
  expect_not_written([&] { document.PasteAtLastSentence(chart.chart); }, "paste first");
  document.AddParagraph();
  expect_not_written([&] { document.SetText(2, "x"); }, "paragraph 2 of 1");
  expect_not_written([&] { document.SetFontSize(0, 14); }, "paragraph 0");
  test::FakeShell describing;  // its pictures are no PNG
  // Same path as the fixture's document; FakeShell's pictures are not PNG, so the paste cannot
  // size them.
  DocxDocument no_png(path, describing, WhenTaken::Replace);
  no_png.AddParagraph();
  expect_not_written([&] { no_png.PasteAtLastSentence(chart.chart); }, "no PNG");
  // None of the failed operations left a file behind.
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(DocxDocumentTest, UnwritablePathIsNotWrittenAndNothingIsOpened) {
  const std::filesystem::path blocker = dir.Path() / "file";
  std::ofstream(blocker) << "x";
  // The parent of this path is a regular file, so no folder can hold report.docx there.
  DocxDocument unwritable((blocker / "report.docx").string(), shell, WhenTaken::Replace);
  unwritable.AddParagraph();
  try {
    unwritable.Show();
    ADD_FAILURE() << "no error";
  } catch (const DocumentError& error) {
    EXPECT_EQ(error.kind, DocumentError::Kind::NotWritten);
    EXPECT_FALSE(error.reason.empty());
  }
  // A failed write opens nothing.
  EXPECT_TRUE(shell.opened.empty());
}

TEST_F(DocxDocumentTest, MissingWordProcessorLeavesTheFileWritten) {
  // The shell reports that opening failed.
  shell.open_succeeds = false;
  document.AddParagraph();
  try {
    document.Show();
    ADD_FAILURE() << "no error";
  } catch (const DocumentError& error) {
    EXPECT_EQ(error.kind, DocumentError::Kind::NotOpened);
  }
  // The error is NotOpened, not NotWritten: the package was already written and stays readable.
  EXPECT_TRUE(ReadZip(path).has_value());
}

}  // namespace
}  // namespace qta
