// The test-report form as independent readers see it: python-docx (Debian's python3-docx) finds
// the outline's headings, the tables and the page frame; LibreOffice lays the .docx out on as many
// pages as the PDF, numbers them and shows the outline. A reader that is not installed fails
// the test with its package named.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/cli_run.h"
#include "support/command_output.h"
#include "support/file_content.h"
#include "support/required_tools.h"
#include "support/scratch_dir.h"

namespace qta {
namespace {

namespace fs = std::filesystem;

const fs::path kSamples = QTA_SAMPLES;

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// The example's test report with the samples' settings and fields, the counter in `folder`.
bool WriteTestReport(const fs::path& folder, const fs::path& out) {
  return test::RunCliAfter("export XDG_CONFIG_HOME=" + Quoted(folder) + ";",
                           {"report", (kSamples / "example.QTA").string(), out.string(),
                            "--evaluation", "--settings", (kSamples / "lab.ini").string(),
                            "--fields", (kSamples / "fields.json").string()})
             .exit_status == 0;
}

// Prints each body paragraph that has a style other than the body text's as "style: text", then
// the number of tables, the header's texts and the footer's fields.
constexpr char kPythonDocxScript[] = R"(
import sys, docx
d = docx.Document(sys.argv[1])
for p in d.paragraphs:
    if p.style.name != 'Normal':
        print(p.style.name + ': ' + p.text)
print('tables', len(d.tables))
section = d.sections[0]
print('header', ' '.join(c.text.replace('\n', ' ') for t in section.header.tables for r in t.rows for c in r.cells))
print('footer', section.footer._element.xml.count('PAGE'))
)";

TEST(TestReportReaders, PythonDocxFindsTheOutlineTheTablesAndThePageFrame) {
  const char* python = "/usr/bin/python3";
  ASSERT_TRUE(test::PythonHas("docx", "python3-docx"));
  test::ScratchDir dir;
  const fs::path docx = dir.Path() / "report.docx";
  ASSERT_TRUE(WriteTestReport(dir.Path(), docx));
  const std::optional<std::string> out =
      test::CommandOutput(std::string(python) + " -c \"$(cat <<'EOF'\n" + kPythonDocxScript +
                          "\nEOF\n)\" " + Quoted(docx));
  ASSERT_TRUE(out.has_value());
  std::vector<std::string> lines;
  std::istringstream in(*out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const std::vector<std::string> styled(lines.begin(), lines.end() - 3);
  // The texts as written: a number and the word after it joined by a space.
  EXPECT_EQ(styled, (std::vector<std::string>{
                        "Title: 振动时效检测报告",
                        "Caption: 表1 检测信息",
                        "Caption: 表2 时效工艺参数",
                        "Heading 1: 检测结果",
                        "Heading 2: 检测曲线",
                        "Caption: 图1 时效前扫频曲线",
                        "Caption: 图2 第1阶时效曲线（3000 r/min，20 min）",
                        "Caption: 图3 第2阶时效曲线（3200 r/min，10 min）",
                        "Caption: 图4 时效后扫频曲线",
                        "Heading 2: 时效小结",
                        "Heading 2: 时效效果评定",
                        "Caption: 图5 时效前后扫频曲线对比",
                        "Heading 1: 检测结论",
                        "Heading 1: 声明",
                    }));
  EXPECT_EQ(lines.rbegin()[2], "tables 3");
  EXPECT_TRUE(lines.rbegin()[1].starts_with("header  华东机械振动时效检测中心 报告编号：VSR-"))
      << lines.rbegin()[1];
  EXPECT_EQ(lines.rbegin()[0], "footer 2");  // PAGE and NUMPAGES
}

TEST(TestReportReaders, LibreOfficeNumbersAsManyPagesAsThePdfAndShowsTheOutline) {
  ASSERT_TRUE(test::Installed("soffice", "libreoffice-writer-nogui"));
  ASSERT_TRUE(test::Installed("pdftotext", "poppler-utils"));
  test::ScratchDir dir;
  ASSERT_TRUE(WriteTestReport(dir.Path(), dir.Path() / "report.docx"));
  ASSERT_TRUE(WriteTestReport(dir.Path(), dir.Path() / "report.pdf"));
  const fs::path office = dir.Path() / "office";
  ASSERT_TRUE(test::CommandOutput("soffice -env:UserInstallation=file://" + office.string() +
                                  "/profile --headless --convert-to pdf --outdir " +
                                  Quoted(office) + " " + Quoted(dir.Path() / "report.docx") +
                                  " >/dev/null 2>&1"));
  const std::vector<std::string> ours =
      test::PdfTextPages(dir.Path() / "report.pdf").value_or(std::vector<std::string>{});
  const std::vector<std::string> theirs =
      test::PdfTextPages(office / "report.pdf").value_or(std::vector<std::string>{});
  ASSERT_FALSE(theirs.empty());
  EXPECT_EQ(ours.size(), theirs.size());
  // pdftotext's default layout runs the footer's words together.
  const std::string last =
      "第" + std::to_string(theirs.size()) + "页共" + std::to_string(theirs.size()) + "页";
  EXPECT_NE(theirs.back().find(last), std::string::npos) << theirs.back();
  EXPECT_NE(theirs.back().find("（以下空白）"), std::string::npos);
  // The headings became the PDF's outline.
  EXPECT_NE(test::FileContent(office / "report.pdf").find("/Outlines"), std::string::npos);
}

}  // namespace
}  // namespace qta
