// Viewers writing reports into one folder at the same moment.
#include <gtest/gtest.h>

#include <filesystem>
#include <latch>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "record/open_command.h"
#include "report/docx/word_report.h"
#include "support/docx_reader.h"
#include "support/fake_shell.h"
#include "support/record_file.h"
#include "support/scratch_dir.h"
#include "support/test_png.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

namespace fs = std::filesystem;

// The fake desktop with one PNG picture for every chart, made before the writers start.
class FixedPictureShell : public test::FakeShell {
 public:
  explicit FixedPictureShell(std::string png) : png_(std::move(png)) {}
  std::string ChartPicture(const Chart&, int) override { return png_; }

 private:
  std::string png_;
};

// One viewer with a record loaded whose component is named after the writer.
struct Writer {
  Writer(const std::string& png, int number)
      : shell(png), name("writer-" + std::to_string(number)) {
    std::vector<test::LineChange> changes = test::ReportableExample();
    changes.back() = {38, name};  // the component, named after the writer
    const test::RecordFile record(test::ExampleWith(changes));
    loaded = OpenRecordFile(v, record.Path()).Loaded();
  }

  FixedPictureShell shell;
  Viewer v{shell};
  std::string name;
  bool loaded = false;
};

// All reports start in the same second and so ask for the same name: each must get one of its
// own, and each viewer must open the report it wrote.
TEST(ConcurrentReports, EveryWriterKeepsItsReportAndOpensItsOwn) {
  constexpr int kWriters = 8;
  test::ScratchDir dir;
  const fs::path folder = dir.Path() / "qta-reports";
  fs::create_directory(folder);
  const std::string png = test::TestPng(8, 8);
  std::vector<std::unique_ptr<Writer>> writers;
  for (int i = 0; i < kWriters; ++i) {
    writers.push_back(std::make_unique<Writer>(png, i));
    ASSERT_TRUE(writers.back()->loaded);
  }

  std::latch start(kWriters);
  std::vector<std::thread> threads;
  for (const auto& writer : writers) {
    threads.emplace_back([&start, &folder, w = writer.get()] {
      start.arrive_and_wait();
      Button2Click(w->v, folder);
    });
  }
  for (std::thread& thread : threads) thread.join();

  std::set<std::string> opened;
  for (const auto& writer : writers) {
    SCOPED_TRACE(writer->name);
    EXPECT_TRUE(writer->shell.messages.empty()) << writer->shell.messages.front();
    ASSERT_EQ(writer->shell.opened.size(), 1u);
    opened.insert(writer->shell.opened[0]);
    const auto entries = test::ReadZip(writer->shell.opened[0]);
    ASSERT_TRUE(entries.has_value());
    EXPECT_NE(test::EntryContent(*entries, "word/document.xml")->find(writer->name + "时效报告"),
              std::string::npos);
  }
  EXPECT_EQ(opened.size(), static_cast<std::size_t>(kWriters));
  std::set<std::string> in_folder;
  for (const auto& entry : fs::directory_iterator(folder)) in_folder.insert(entry.path().string());
  EXPECT_EQ(in_folder, opened) << "every report kept, no temporary file left";
}

}  // namespace
}  // namespace qta
