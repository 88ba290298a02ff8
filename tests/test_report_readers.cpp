// The reports as independent readers see them: python-docx (Debian's python3-docx) reads the
// .docx, LibreOffice lays it out beside the PDF of the same record. Each test is skipped where its
// reader is not installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/cli_run.h"
#include "support/command_output.h"
#include "support/record_file.h"
#include "support/scratch_dir.h"

namespace qta {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// qta-cli report RECORD OUT; whether it succeeded.
bool WriteReport(const std::string& record, const fs::path& out) {
  return test::RunCli({"report", record, out.string()}).exit_status == 0;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Prints the title, whether the creation time is within ten minutes of now, whether the settings
// leave the compatibility modes, the number of pictures, then each paragraph's keep-with-next
// flag and text.
constexpr char kPythonDocxScript[] = R"(
import datetime, sys, docx
d = docx.Document(sys.argv[1])
created = d.core_properties.created.replace(tzinfo=None)
print(d.core_properties.title)
print(abs((datetime.datetime.utcnow() - created).total_seconds()) < 600)
print('w:val="15"' in d.settings.element.xml and 'compatibilityMode' in d.settings.element.xml)
print(len(d.inline_shapes))
for p in d.paragraphs:
    print(bool(p.paragraph_format.keep_with_next), p.text)
)";

TEST(ReportReaders, PythonDocxReadsTheTitlePropertiesHeadingAndPictures) {
  const char* python = "/usr/bin/python3";
  if (!test::CommandOutput(std::string(python) + " -c 'import docx' 2>/dev/null")) {
    GTEST_SKIP() << "python3-docx is not installed";
  }
  test::ScratchDir dir;
  const fs::path docx = dir.Path() / "example.docx";
  ASSERT_TRUE(WriteReport(test::ExamplePath(), docx));
  const std::optional<std::string> out =
      test::CommandOutput(std::string(python) + " -c \"$(cat <<'EOF'\n" + kPythonDocxScript +
                          "\nEOF\n)\" " + Quoted(docx));
  ASSERT_TRUE(out.has_value());
  const std::vector<std::string> lines = Lines(*out);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "焊接支架时效报告");
  EXPECT_EQ(lines[1], "True");
  EXPECT_EQ(lines[2], "True");
  EXPECT_EQ(lines[3], "4");
  const std::vector<std::string> paragraphs(lines.begin() + 4, lines.end());
  ASSERT_EQ(paragraphs.size(), 17u);  // title, time, 4 pictures, heading, 10 summary lines
  EXPECT_EQ(paragraphs[0], "False 焊接支架时效报告");
  EXPECT_EQ(paragraphs[6], "True 时效小结");
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    if (i == 6) continue;
    EXPECT_TRUE(paragraphs[i].starts_with("False ")) << paragraphs[i];
  }
}

TEST(ReportReaders, LibreOfficeLaysTheDocxOutOnThePagesOfThePdf) {
  if (!test::HasProgram("soffice") || !test::HasProgram("pdftotext")) {
    GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
  }
  test::ScratchDir dir;
  const test::RecordFile one_stage(test::ExampleWith({{2, "1"}}));
  const std::vector<std::string> records = {test::ExamplePath(), one_stage.Path(),
                                            test::DataPath("window_readouts.QTA")};
  std::string docx_files;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const fs::path stem = dir.Path() / ("report" + std::to_string(i));
    ASSERT_TRUE(WriteReport(records[i], stem.string() + ".docx"));
    ASSERT_TRUE(WriteReport(records[i], stem.string() + ".pdf"));
    docx_files += " " + Quoted(stem.string() + ".docx");
  }
  const fs::path office = dir.Path() / "office";
  ASSERT_TRUE(test::CommandOutput("soffice -env:UserInstallation=file://" + office.string() +
                                  "/profile --headless --convert-to pdf --outdir " +
                                  Quoted(office) + docx_files + " >/dev/null 2>&1"));
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::string name = "report" + std::to_string(i) + ".pdf";
    const std::vector<std::string> ours =
        test::PdfTextPages(dir.Path() / name).value_or(std::vector<std::string>{});
    const std::vector<std::string> theirs =
        test::PdfTextPages(office / name).value_or(std::vector<std::string>{});
    ASSERT_FALSE(theirs.empty()) << records[i];
    EXPECT_EQ(ours.size(), theirs.size()) << records[i];
    // The summary's heading opens the same page in both.
    for (std::size_t page = 0; page < std::min(ours.size(), theirs.size()); ++page) {
      EXPECT_EQ(ours[page].find("时效小结") == std::string::npos,
                theirs[page].find("时效小结") == std::string::npos)
          << records[i] << " page " << page + 1;
    }
  }
}

}  // namespace
}  // namespace qta
