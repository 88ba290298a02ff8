#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QImage>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/scratch_dir.h"

namespace qta {
namespace {

struct CliRun {
  int status;
  std::string errors;
};

// qta-cli with the arguments given (already quoted where needed) and its standard error.
CliRun RunCli(const test::ScratchDir& scratch, const std::string& arguments) {
  const std::string errors = (scratch.Path() / "stderr.txt").string();
  const std::string command = std::string("QT_QPA_PLATFORM=offscreen '") + QTA_CLI + "' " +
                              arguments + " 2>'" + errors + "'";
  const int raw = std::system(command.c_str());
  std::ifstream in(errors);
  std::stringstream text;
  text << in.rdbuf();
  return {WEXITSTATUS(raw), text.str()};
}

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

const std::string kSample = Quoted(std::filesystem::path(QTA_SAMPLES) / "example.QTA");

TEST(ChartsCommand, WritesTheThreeChartsAtTheGivenSize) {
  struct Row {
    const char* size_option;
    QSize size;
  };
  for (const Row& row : {Row{"", QSize(640, 400)}, Row{"--size 320x200", QSize(320, 200)}}) {
    test::ScratchDir scratch;
    const std::filesystem::path out = scratch.Path() / "out";  // made where missing
    const CliRun run =
        RunCli(scratch, "charts " + kSample + " " + Quoted(out) + " " + row.size_option);
    ASSERT_EQ(run.status, 0) << run.errors;
    for (const char* name : {"Chart_Scan.png", "Chart_Work_0.png", "Chart_Check.png"}) {
      const QImage image(QString::fromStdString((out / name).string()));
      EXPECT_EQ(image.size(), row.size) << name << " " << row.size_option;
    }
  }
}

TEST(ChartsCommand, WrongArgumentsAndFailures) {
  test::ScratchDir scratch;
  const std::string out = Quoted(scratch.Path() / "out");
  { std::ofstream blocker(scratch.Path() / "file"); }
  struct Row {
    std::string arguments;
    int status;
    const char* error;  // part of what standard error says
  };
  const Row rows[] = {
      {"charts " + kSample, 2, "usage"},
      {"charts " + kSample + " " + out + " extra", 2, "usage"},
      {"charts " + kSample + " " + out + " --size", 2, "--size"},
      {"charts " + kSample + " " + out + " --size 0x200", 2, "--size"},
      {"charts " + kSample + " " + out + " --size 640by400", 2, "--size"},
      {"charts " + kSample + " " + out + " --size 99999x400", 2, "--size"},
      {"charts " + Quoted(scratch.Path() / "missing.QTA") + " " + out, 1, "打开文件错误"},
      {"charts " + kSample + " " + Quoted(scratch.Path() / "file"), 1, "cannot write"},
  };
  for (const Row& row : rows) {
    const CliRun run = RunCli(scratch, row.arguments);
    EXPECT_EQ(run.status, row.status) << row.arguments;
    EXPECT_NE(run.errors.find(row.error), std::string::npos) << row.arguments << "\n" << run.errors;
  }
  EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "out")) << "nothing written on failure";
}

}  // namespace
}  // namespace qta
