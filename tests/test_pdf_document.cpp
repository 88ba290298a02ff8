#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>

#include "record/open_command.h"
#include "report/pdf/pdf_document.h"
#include "report/pdf/pdf_report.h"
#include "report/pdf/pdf_text_map.h"
#include "report/report_run.h"
#include "support/command_output.h"
#include "support/fake_shell.h"
#include "support/file_content.h"
#include "support/gui_app.h"
#include "support/record_file.h"
#include "support/required_tools.h"
#include "support/scratch_dir.h"
#include "support/sized_chart.h"
#include "support/test_png.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

namespace fs = std::filesystem;

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Names given become the characters drawn, other radicals their ideographs, all in place.
TEST(PdfTextMap, GlyphNamesBecomeTheCharactersDrawnInPlace) {
  const std::string map =
      "/CIDInit /ProcSet findresource begin\n"
      "beginbfrange\n"
      "<0000> <0000> <0000>\n"
      "<0001> <0004> [<2F29> <0031> <2F40> <5C0F>]\n"
      "<0005> <0005> <2F84>\n"
      "<0006> <0007> <2F00>\n"
      "endbfrange\n"
      "2 beginbfchar\n"
      "<2F29> <2F29>\n"
      "<0008> <301C>\n"
      "endbfchar\n"
      "endcmap\n";
  const std::string expected =
      "/CIDInit /ProcSet findresource begin\n"
      "beginbfrange\n"
      "<0000> <0000> <0000>\n"
      "<0001> <0004> [<5C0F> <0031> <652F> <5C0F>]\n"
      "<0005> <0005> <81F3>\n"
      "<0006> <0007> <2F00>\n"  // a run of targets: left as it is
      "endbfrange\n"
      "2 beginbfchar\n"
      "<2F29> <5C0F>\n"  // the glyph number is no character
      "<0008> <FF5E>\n"
      "endbfchar\n"
      "endcmap\n";
  const std::string before = "%PDF-1.4\n3 0 obj\n<< /ToUnicode 9 0 R >>\nendobj\n";
  const std::string stream = "9 0 obj\n<< /Length " + std::to_string(map.size()) + " >>\nstream\n";
  const GlyphNames names = {{0x301C, 0xFF5E}};
  std::string pdf = before + stream + map + "endstream\n";
  NameGlyphsAsDrawn(pdf, names);
  EXPECT_EQ(pdf, before + stream + expected + "endstream\n");

  std::string damaged = before + "9 0 obj\n<< /Length 99999 >>\nstream\n" + map;
  const std::string unchanged = damaged;
  NameGlyphsAsDrawn(damaged, names);
  EXPECT_EQ(damaged, unchanged);
}

class PdfDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override { test::EnsureGuiApplication(); }
  test::ScratchDir dir;
};

TEST_F(PdfDocumentTest, PictureThatDoesNotFitGoesOnTheNextPage) {
  const fs::path path = dir.Path() / "report.pdf";
  PdfDocument document(path.string());
  document.AddParagraph();
  document.SetFontName(1, "黑体 ");
  document.SetText(1, "标题");
  for (int n = 2; n <= 4; ++n) {
    document.AddParagraph();
    document.SetText(n, "    ");
    // 415 x 332 points on the page.
    document.PasteAtLastSentence(test::SizedChart(1000, 800).chart);
  }
  document.Show();

  const std::string pdf = test::FileContent(path);
  ASSERT_TRUE(pdf.starts_with("%PDF-"));
  EXPECT_EQ(Count(pdf, "/Subtype /Image"), 0);           // charts are drawn, not pictures
  EXPECT_NE(pdf.find("/Count 2\n"), std::string::npos);  // a page holds 698 points of text
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

TEST_F(PdfDocumentTest, UnwritablePathIsNotWrittenAndLeavesNothing) {
  std::ofstream(dir.Path() / "file") << "x";
  PdfDocument document((dir.Path() / "file" / "report.pdf").string());
  document.AddParagraph();
  try {
    document.Show();
    ADD_FAILURE() << "no error";
  } catch (const DocumentError& error) {
    EXPECT_EQ(error.kind, DocumentError::Kind::NotWritten);
    EXPECT_EQ(error.reason, "文件夹不存在");
  }
  EXPECT_EQ(test::FileContent(dir.Path() / "file"), "x");
}

TEST_F(PdfDocumentTest, ReportOfTheExampleReadsBackInTheDocumentsOrder) {
  test::FakeShell shell;
  Viewer v{shell};
  ASSERT_TRUE(OpenRecordFile(v, test::ExamplePath()).Loaded());
  const fs::path path = dir.Path() / "example.PDF";
  ASSERT_TRUE(WriteReportFileOfFormat(v, path, WhenTaken::Replace));
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_TRUE(shell.opened.empty());  // a PDF is written, not opened

  const std::string pdf = test::FileContent(path);
  ASSERT_TRUE(pdf.starts_with("%PDF-"));
  EXPECT_EQ(Count(pdf, "/Subtype /Image"), 0);
  ASSERT_TRUE(test::Installed("pdftotext", "poppler-utils"));
  const auto pages = test::PdfTextPages(path);
  ASSERT_TRUE(pages.has_value());
  std::string text;
  for (const std::string& page : *pages) text += page;
  std::size_t at = 0;
  for (const char* line :
       {"焊接支架时效报告", "本次时效完成时间：2008-06-18 15:42", "时效小结", "构件名称：焊接支架",
        "多阶时效:（各阶时效时间及转速如下）", "时效前谐振点：2200 rpm，4.1G。",
        "谐振点加速度降低0.3G。", "本次时效完成时间：2008-06-18 15:42"}) {
    at = text.find(line, at);
    ASSERT_NE(at, std::string::npos) << line << " in\n" << text;
  }
}

// The text without the blanks and line ends that wrapping moves and pdftotext drops at the start
// of a line (the summary's ideographic spaces).
std::string WithoutBlanks(const std::string& text) {
  std::string kept;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ' || text[i] == '\n') continue;
    if (text.compare(i, 3, "\u3000") == 0) {
      i += 2;
      continue;
    }
    kept += text[i];
  }
  return kept;
}

// Every text of the report, paragraphs and chart titles, is what pdftotext reads back: no glyph
// shared by two characters ("～" and "〜", "小" and its Kangxi radical) comes back as the other.
TEST_F(PdfDocumentTest, EveryTextReadsBackAsWritten) {
  test::FakeShell shell;
  Viewer v{shell};
  ASSERT_TRUE(OpenRecordFile(v, test::DataPath("evaluation_effect.QTA")).Loaded());
  v.Report_Evaluation = true;
  const fs::path path = dir.Path() / "effect.pdf";
  PdfDocument document(path.string());
  ASSERT_TRUE(WriteReportFile(v, document, path));
  ASSERT_TRUE(test::Installed("pdftotext", "poppler-utils"));
  const auto pages = test::PdfTextPages(path);
  ASSERT_TRUE(pages.has_value());
  std::string text;
  for (const std::string& page : *pages) text += WithoutBlanks(page);

  std::size_t at = 0;
  int texts = 0;
  for (const Paragraph& paragraph : document.Paragraphs()) {
    if (paragraph.picture || WithoutBlanks(paragraph.text).empty()) continue;
    const std::string written = WithoutBlanks(paragraph.text);
    const std::size_t found = text.find(written, at);
    ASSERT_NE(found, std::string::npos) << paragraph.text << "\nin\n" << text;
    at = found + written.size();
    ++texts;
  }
  EXPECT_GT(texts, 20);
  for (const char* title : {"r/Minute（时效前扫频曲线）", "Time_S（时效曲线2）4380rpm10分钟",
                            "r/Minute（时效前后扫频曲线对比）", "时效前半功率带宽"}) {
    EXPECT_NE(text.find(title), std::string::npos) << title;
  }
  EXPECT_NE(text.find("c～e"), std::string::npos);
}

// A header of many lines, at the longest name and address the lab settings take, pushes the text
// down on every page as a word processor pushes the .docx's: no word of the body stands above the
// header's last line.
TEST_F(PdfDocumentTest, TheTextBeginsBelowAHeaderOfManyLinesOnEveryPage) {
  const fs::path path = dir.Path() / "framed.pdf";
  PdfDocument document(path.string());
  std::string name;
  std::string address = "地址：";
  for (int i = 0; i < 6; ++i) name += "华东振动时效检测中心";
  for (int i = 0; i < 10; ++i) address += "常州市武进区工业大道";
  document.SetPageFrame({test::TestPng(40, 40),
                         {},
                         name,
                         {address, "电话：0519-86000000"},
                         "报告编号：VSR-202612-0001"});
  for (int i = 1; i <= 90; ++i) {
    document.AddParagraph();
    document.SetText(i, "正文第" + std::to_string(i) + "段");
  }
  document.Show();
  const std::optional<std::string> boxes =
      test::CommandOutput("pdftotext -bbox '" + path.string() + "' - 2>/dev/null");
  ASSERT_TRUE(boxes.has_value()) << "pdftotext (poppler-utils) is not installed";
  const std::regex word(
      R"re(<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)<)re");
  std::size_t at = boxes->find("<page ");
  int pages = 0;
  while (at != std::string::npos) {
    const std::size_t end = boxes->find("<page ", at + 1);
    const std::string page = boxes->substr(at, end == std::string::npos ? end : end - at);
    double header_bottom = 0;
    double body_top = 1e9;
    for (auto m = std::sregex_iterator(page.begin(), page.end(), word); m != std::sregex_iterator();
         ++m) {
      const std::string text = (*m)[3];
      if (text.starts_with("正文第")) {
        body_top = std::min(body_top, std::stod((*m)[1]));
      } else if (std::stod((*m)[1]) < 200) {
        header_bottom = std::max(header_bottom, std::stod((*m)[2]));
      }
    }
    ++pages;
    EXPECT_GT(header_bottom, 100) << "page " << pages << ": a header of six lines";
    EXPECT_GE(body_top, header_bottom) << "page " << pages;
    at = end;
  }
  EXPECT_GE(pages, 2);
}

// What pypdf reads from the PDF's character maps, blanks included (pdftotext makes every
// blank a space), with the ASCII line ends and spaces it puts between lines dropped.
std::optional<std::string> PypdfText(const fs::path& pdf) {
  const std::optional<std::string> text = test::CommandOutput(
      "/usr/bin/python3 -c 'import sys, pypdf\n"
      "sys.stdout.buffer.write(\"\".join(p.extract_text() for p in "
      "pypdf.PdfReader(sys.argv[1]).pages).encode())' '" +
      pdf.string() + "'");
  if (!text) return std::nullopt;
  std::string kept;
  for (const char c : *text) {
    if (c != '\n' && c != ' ') kept += c;
  }
  return kept;
}

// Each character reads back as written, ideographic spaces too; one that the face set cannot
// draw, or that lies beyond the basic plane, is shown and read as the replacement mark.
TEST_F(PdfDocumentTest, EveryCharacterReadsBackOrIsAVisibleMark) {
  const fs::path path = dir.Path() / "characters.pdf";
  PdfDocument document(path.string());
  document.AddParagraph();
  document.SetText(1, "\u3000\u3000构件名称：𠀀形支架😀，转速 3000 rpm，结论 ✗ ✓");
  document.AddParagraph();
  document.SetFontName(2, "黑体");
  document.SetText(2, "\u3000标题～𠀀");
  document.Show();
  ASSERT_TRUE(test::PythonHas("pypdf", "python3-pypdf"));
  const std::optional<std::string> text = PypdfText(path);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text,
            "\u3000\u3000构件名称：\uFFFD形支架\uFFFD，转速3000rpm，结论✗✓"
            "\u3000标题～\uFFFD");
}

// At the charts' default sizes the summary's heading of a one-stage report comes at the foot of
// the first page: it goes over to the second with the lines it heads.
TEST_F(PdfDocumentTest, SummaryHeadingIsNotLeftAtTheFootOfAPage) {
  test::FakeShell shell;
  Viewer v{shell};
  const test::RecordFile one_stage(test::ExampleWith({{2, "1"}}));
  ASSERT_TRUE(OpenRecordFile(v, one_stage.Path()).Loaded());
  for (Chart* chart : {&v.Chart_Scan, &v.Chart_Work_0, &v.Chart_Check}) {
    chart->width = 626;
    chart->height = 317;
  }
  const fs::path path = dir.Path() / "one.pdf";
  ASSERT_TRUE(WriteReportFileOfFormat(v, path, WhenTaken::Replace));
  ASSERT_TRUE(test::Installed("pdftotext", "poppler-utils"));
  const auto pages = test::PdfTextPages(path);
  ASSERT_TRUE(pages.has_value());
  ASSERT_GE(pages->size(), 2u);
  EXPECT_EQ((*pages)[0].find("时效小结"), std::string::npos) << (*pages)[0];
  EXPECT_TRUE(WithoutBlanks((*pages)[1]).starts_with("时效小结构件名称：")) << (*pages)[1];
}

}  // namespace
}  // namespace qta
