// The reports as independent readers see them: python-docx (Debian's python3-docx) reads the
// .docx, LibreOffice lays it out beside the PDF of the same record. A reader that is not installed
// fails the test with its package named.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/cli_run.h"
#include "support/command_output.h"
#include "support/record_file.h"
#include "support/required_tools.h"
#include "support/scratch_dir.h"

namespace qta {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// qta-cli report RECORD OUT [--evaluation]; whether it succeeded, with what it told where not.
::testing::AssertionResult WriteReport(const std::string& record, const fs::path& out,
                                       bool evaluation = false) {
  std::vector<std::string> args = {"report", record, out.string()};
  if (evaluation) args.push_back("--evaluation");
  const test::CliRun run = test::RunCli(args);
  if (run.exit_status == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "exit status " << run.exit_status << ": " << run.err;
}

// The Chinese faces a PDF's text is set in, by kind and weight as pdffonts names them
// ("NotoSerifCJK Bold"): the subset tag and the collection's language cut off, since one face
// of a CJK collection names the outlines of all.
std::set<std::string> ChineseFaces(const fs::path& pdf) {
  std::set<std::string> faces;
  const std::optional<std::string> listing =
      test::CommandOutput("pdffonts '" + pdf.string() + "' 2>/dev/null");
  for (const std::string& line : Lines(listing.value_or(""))) {
    const std::size_t cjk = line.find("CJK");
    if (cjk == std::string::npos) continue;
    const std::size_t start = line.find('+') < cjk ? line.find('+') + 1 : 0;
    const std::string name = line.substr(0, line.find(' '));
    faces.insert(line.substr(start, cjk + 3 - start) +
                 (name.find("-Bold") != std::string::npos ? " Bold" : ""));
  }
  return faces;
}

// Every face a PDF's text is set in, as pdffonts names it, the subset tag cut off.
std::set<std::string> Faces(const fs::path& pdf) {
  std::set<std::string> faces;
  const std::vector<std::string> lines =
      Lines(test::CommandOutput("pdffonts '" + pdf.string() + "' 2>/dev/null").value_or(""));
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::string name = lines[i].substr(0, lines[i].find(' '));
    faces.insert(name.substr(name.find('+') + 1));
  }
  return faces;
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
  ASSERT_TRUE(test::PythonHas("docx", "python3-docx"));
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

// Both formats on the same pages: the summary's heading and the evaluation's open the same page,
// and the evaluation's items stay on that page with its chart and conclusion; the Chinese text in
// the same faces (LibreOffice names a Noto CJK face by the outlines its collection shares, whose
// name is the Japanese face's; the glyphs it draws are the Simplified Chinese face's, as ours).
TEST(ReportReaders, LibreOfficeLaysTheDocxOutOnThePagesOfThePdf) {
  ASSERT_TRUE(test::Installed("soffice", "libreoffice-writer-nogui"));
  ASSERT_TRUE(test::Installed("pdftotext", "poppler-utils"));
  test::ScratchDir dir;
  const test::RecordFile one_stage(test::ExampleWith({{2, "1"}}));
  const struct {
    std::string path;
    bool evaluation;
  } records[] = {{test::ExamplePath(), false},
                 {one_stage.Path(), false},
                 {test::DataPath("window_readouts.QTA"), false},
                 {test::ExamplePath(), true},
                 {test::DataPath("evaluation_effect.QTA"), true}};
  std::string docx_files;
  for (std::size_t i = 0; i < std::size(records); ++i) {
    const fs::path stem = dir.Path() / ("report" + std::to_string(i));
    ASSERT_TRUE(WriteReport(records[i].path, stem.string() + ".docx", records[i].evaluation));
    ASSERT_TRUE(WriteReport(records[i].path, stem.string() + ".pdf", records[i].evaluation));
    docx_files += " " + Quoted(stem.string() + ".docx");
  }
  const fs::path office = dir.Path() / "office";
  // A first start on a new profile may end before converting anything: then once more.
  for (int attempt = 0; attempt < 2 && !fs::exists(office / "report0.pdf"); ++attempt) {
    ASSERT_TRUE(test::CommandOutput("soffice -env:UserInstallation=file://" + office.string() +
                                    "/profile --headless --convert-to pdf --outdir " +
                                    Quoted(office) + docx_files + " >/dev/null 2>&1"));
  }
  for (std::size_t i = 0; i < std::size(records); ++i) {
    const std::string name = "report" + std::to_string(i) + ".pdf";
    const std::string& record = records[i].path;
    const std::vector<std::string> ours =
        test::PdfTextPages(dir.Path() / name).value_or(std::vector<std::string>{});
    const std::vector<std::string> theirs =
        test::PdfTextPages(office / name).value_or(std::vector<std::string>{});
    ASSERT_FALSE(theirs.empty()) << record;
    EXPECT_EQ(ours.size(), theirs.size()) << record;
    for (std::size_t page = 0; page < std::min(ours.size(), theirs.size()); ++page) {
      for (const char* text : {"时效小结", "时效效果评定", "a 时效曲线先升后平", "结论："}) {
        EXPECT_EQ(ours[page].find(text) == std::string::npos,
                  theirs[page].find(text) == std::string::npos)
            << record << " page " << page + 1 << ": " << text;
      }
    }
    if (records[i].evaluation) {
      // The heading, the first item and the conclusion on one page.
      const std::string& last =
          ours.back().empty() && ours.size() > 1 ? ours[ours.size() - 2] : ours.back();
      for (const char* text : {"时效效果评定", "a 时效曲线先升后平", "结论："}) {
        EXPECT_NE(last.find(text), std::string::npos) << record << ": " << text;
      }
    }
    // Only the program's face set, whatever else the machine has installed.
    for (const std::string& face : Faces(dir.Path() / name)) {
      EXPECT_TRUE(face.starts_with("LiberationS") || face.starts_with("NotoSansCJKsc-") ||
                  face.starts_with("NotoSerifCJKsc-") || face.starts_with("DejaVuSans"))
          << record << ": " << face;
    }
    const std::set<std::string> faces = ChineseFaces(dir.Path() / name);
    EXPECT_TRUE(faces.contains("NotoSerifCJK")) << record;  // the default Song face, installed
    EXPECT_EQ(faces, ChineseFaces(office / name)) << record;
  }
}

}  // namespace
}  // namespace qta
