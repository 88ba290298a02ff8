// The small files kept beside the records (settings, a counter, fields, a logo) are read only
// where they are regular files, up to a size, without waiting on a FIFO; and written only over a
// regular file. The devices, FIFOs and loops of links here are made in the test's own folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "lab/lab_settings.h"
#include "lab/report_number.h"
#include "lab/settings_file.h"
#include "report/pdf/logo_image.h"
#include "support/file_content.h"
#include "support/gui_app.h"
#include "support/scratch_dir.h"
#include "system/small_file.h"

namespace qta {
namespace {

namespace fs = std::filesystem;

// Things by a name that are no regular files, in a folder of the test's: a folder, a FIFO, a
// character device as /dev/zero (reading it never ends; as root only, else a second FIFO), a loop
// of links, and links to the FIFO and the device.
struct Nodes {
  explicit Nodes(const fs::path& dir) {
    fs::create_directory(dir / "folder");
    EXPECT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    have_device = mknod((dir / "zero").c_str(), S_IFCHR | 0600, makedev(1, 5)) == 0;
    if (!have_device) {
      EXPECT_EQ(mkfifo((dir / "zero").c_str(), 0600), 0);
    }
    fs::create_symlink("loop", dir / "loop");
    fs::create_symlink("fifo", dir / "to-fifo");
    fs::create_symlink(dir / "zero", dir / "to-zero");
  }

  // The names, each with what it is told as.
  std::vector<std::pair<std::string, std::string>> Refused() const {
    const std::string device = have_device ? "是字符设备，不是普通文件" : "是管道，不是普通文件";
    return {{"folder", "是文件夹，不是普通文件"},
            {"fifo", "是管道，不是普通文件"},
            {"zero", device},
            {"loop", "是循环的链接"},
            {"to-fifo", "是管道，不是普通文件"},
            {"to-zero", device},
            {"missing", "不存在"}};
  }

  // Whether the nodes are as they were made.
  void ExpectUntouched(const fs::path& dir) const {
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
    EXPECT_TRUE(have_device ? fs::is_character_file(dir / "zero") : fs::is_fifo(dir / "zero"));
    EXPECT_TRUE(fs::is_symlink(dir / "loop"));
    EXPECT_TRUE(fs::is_symlink(dir / "to-fifo"));
    EXPECT_TRUE(fs::is_symlink(dir / "to-zero"));
    EXPECT_FALSE(fs::exists(dir / "missing"));
  }

  bool have_device = false;
};

TEST(SmallFiles, OnlyARegularFileIsReadAndOnlyUpToItsLimit) {
  test::ScratchDir dir;
  const Nodes nodes(dir.Path());
  test::WriteFile(dir.Path() / "small.txt", "[lab]\n");
  test::WriteFile(dir.Path() / "large.txt", std::string((1 << 20) + 1, 'x'));
  fs::create_symlink("small.txt", dir.Path() / "to-small");

  std::string bytes;
  EXPECT_EQ(ReadSmallFile(dir.Path() / "to-small", 1 << 20, bytes), std::nullopt);
  EXPECT_EQ(bytes, "[lab]\n");
  EXPECT_EQ(ReadSmallFile(dir.Path() / "large.txt", 1 << 20, bytes), "超过1 MB");
  // A file read in pieces larger than one piece comes whole.
  std::string pieces;
  int count = 0;
  EXPECT_EQ(ReadSmallFileInPieces(dir.Path() / "large.txt", 2 << 20,
                                  [&](std::string_view piece) {
                                    pieces += piece;
                                    ++count;
                                  }),
            std::nullopt);
  EXPECT_EQ(pieces.size(), (std::size_t{1} << 20) + 1);
  EXPECT_GT(count, 1);

  const auto start = std::chrono::steady_clock::now();
  for (const auto& [name, told] : nodes.Refused()) {
    bytes = "kept";
    EXPECT_EQ(ReadSmallFile(dir.Path() / name, 1 << 20, bytes), told) << name;
    EXPECT_EQ(bytes, "kept") << name;
  }
  // Neither the FIFOs nor the device held the reading up.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// A settings file is written through a link to a regular file, so that the link stays; anything
// else that the path is or leads to is left alone, with the reason.
TEST(SmallFiles, ASettingsFileIsWrittenOnlyOverARegularFile) {
  test::ScratchDir dir;
  const Nodes nodes(dir.Path());
  for (const auto& [name, told] : nodes.Refused()) {
    if (name == "missing") continue;
    const std::optional<std::string> refusal =
        WriteSettingsFile(dir.Path() / name, "[lab]\nname=甲\n");
    EXPECT_EQ(refusal, told) << name;
  }
  nodes.ExpectUntouched(dir.Path());

  test::WriteFile(dir.Path() / "kept.ini", "old");
  fs::create_symlink("kept.ini", dir.Path() / "linked.ini");
  EXPECT_EQ(WriteSettingsFile(dir.Path() / "linked.ini", "new"), std::nullopt);
  EXPECT_TRUE(fs::is_symlink(dir.Path() / "linked.ini"));
  EXPECT_EQ(test::FileContent(dir.Path() / "kept.ini"), "new");
  EXPECT_EQ(WriteSettingsFile(dir.Path() / "sub" / "new.ini", "made"), std::nullopt);
  EXPECT_EQ(test::FileContent(dir.Path() / "sub" / "new.ini"), "made");
}

// The lab's settings: read only from a regular file of at most 1 MB, written only over one, and
// the report-number counter likewise; each refusal names what the path is.
TEST(SmallFiles, LabSettingsAndTheCounterAreNeverReadFromOrWrittenOverAnythingElse) {
  test::ScratchDir dir;
  const Nodes nodes(dir.Path());
  const std::tm date{};
  for (const auto& [name, told] : nodes.Refused()) {
    LabSettings settings;
    settings.lab_name = "kept";
    EXPECT_EQ(ReadLabSettings(dir.Path() / name, settings),
              "设置文件" + (dir.Path() / name).string() + told)
        << name;
    EXPECT_EQ(settings.lab_name, "kept");
    if (name == "missing") continue;
    EXPECT_NE(WriteLabSettings(dir.Path() / name, settings).value_or("").find(told),
              std::string::npos)
        << name;
    EXPECT_NE(RememberFields(dir.Path() / name, {}).value_or("").find(told), std::string::npos)
        << name;
    const TakenNumber taken = TakeReportNumber(dir.Path() / name, "{seq}", date);
    EXPECT_EQ(taken.number, "") << name;
    EXPECT_NE(taken.failure.find(told), std::string::npos) << name << ": " << taken.failure;
  }
  nodes.ExpectUntouched(dir.Path());

  // A name of megabytes is refused by the file's size, before anything is read.
  test::WriteFile(dir.Path() / "large.ini", "[lab]\nname=" + std::string(2 << 20, 'x') + "\n");
  LabSettings settings;
  EXPECT_EQ(ReadLabSettings(dir.Path() / "large.ini", settings),
            "设置文件" + (dir.Path() / "large.ini").string() + "超过1 MB");
  // A counter on a shared folder that is not connected: no local one takes its place.
  const TakenNumber taken = TakeReportNumber(dir.Path() / "share" / "numbers.txt", "{seq}", date);
  EXPECT_NE(taken.failure.find("所在的文件夹" + (dir.Path() / "share").string() + "不存在"),
            std::string::npos)
      << taken.failure;
  EXPECT_FALSE(fs::exists(dir.Path() / "share"));
}

// A logo that is a FIFO is told at once, neither waited on nor read.
TEST(SmallFiles, ALogoThatIsNoRegularFileIsToldAtOnce) {
  test::EnsureGuiApplication();
  test::ScratchDir dir;
  const Nodes nodes(dir.Path());
  for (const auto& [name, told] : nodes.Refused()) {
    const std::string path = (dir.Path() / name).string();
    const LogoPicture logo = ReadLogo(path);
    EXPECT_EQ(logo.png, "") << name;
    EXPECT_EQ(logo.failure, "标志图片" + path + told) << name;
  }
}

}  // namespace
}  // namespace qta
