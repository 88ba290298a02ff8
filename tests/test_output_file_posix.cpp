// Writing files on POSIX systems: links at the path and among its folders, FIFOs, device nodes
// and sockets by the name, a full disk (a limit on file sizes), and the temporary files of runs
// that were killed.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "output/interrupts.h"
#include "output/output_file.h"
#include "output/output_folder.h"
#include "support/file_content.h"
#include "support/folder_content.h"
#include "support/scratch_dir.h"

namespace qta {
namespace {

namespace fs = std::filesystem;

TEST(WriteFileAtomically, LinkAtThePathIsReplacedNotWrittenThrough) {
  test::ScratchDir dir;
  std::ofstream(dir.Path() / "other") << "keep";
  fs::create_symlink(dir.Path() / "other", dir.Path() / "out.png");
  EXPECT_EQ(WriteFileAtomically(dir.Path() / "out.png", "picture"), std::nullopt);
  EXPECT_EQ(test::FileContent(dir.Path() / "other"), "keep");
  EXPECT_FALSE(fs::is_symlink(dir.Path() / "out.png"));
  EXPECT_EQ(test::FileContent(dir.Path() / "out.png"), "picture");
}

// A link that leads nowhere: a loop among the path's folders is told, and a dangling link by the
// name is a name taken, kept as it is.
TEST(WriteFileAtomically, LinksThatLeadNowhere) {
  test::ScratchDir dir;
  fs::create_symlink("loop", dir.Path() / "loop");
  EXPECT_EQ(WriteFileAtomically(dir.Path() / "loop" / "out.pdf", "content"),
            "路径中有不能跟随的链接");
  const fs::path path = dir.Path() / "out.docx";
  fs::create_symlink("missing", path);
  EXPECT_EQ(WriteFileAtomically(path, "new", WhenTaken::Refuse), "文件已存在");
  fs::path written;
  EXPECT_EQ(WriteFileAtomically(path, "new", WhenTaken::NextName, &written), std::nullopt);
  EXPECT_EQ(written, dir.Path() / "out-2.docx");
  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_EQ(test::FolderNames(dir.Path()),
            (std::vector<std::string>{"loop", "out-2.docx", "out.docx"}));
}

// A limit on the size of files written while the object lives: a write beyond it fails as on a
// full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    LetWritesFailAtTheFileSizeLimit();
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit small = saved_;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

 private:
  rlimit saved_{};
};

// A disk that fills up in the middle of the file, made by a limit on the size of files written.
TEST(WriteFileAtomically, FullDiskKeepsTheEarlierFileAndNoPartOfTheNew) {
  test::ScratchDir dir;
  const fs::path path = dir.Path() / "report.pdf";
  std::ofstream(path) << "earlier";
  std::optional<std::string> failure;
  {
    const FileSizeLimit limit(4096);
    failure = WriteFileAtomically(path, std::string(10000, 'p'));
  }
  EXPECT_EQ(failure, "文件超出大小限制");
  EXPECT_EQ(test::FileContent(path), "earlier");
  EXPECT_EQ(test::FolderNames(dir.Path()), std::vector<std::string>{"report.pdf"});
}

// A set of files where the disk fills up at the second: the first gives its name back.
TEST(WriteFilesAtomically, FullDiskKeepsTheEarlierFiles) {
  test::ScratchDir dir;
  std::ofstream(dir.Path() / "a.csv") << "old a";
  std::ofstream(dir.Path() / "b.csv") << "old b";
  const std::string large(10000, 'b');
  const NamedBytes files[] = {{"a.csv", "new a"}, {"b.csv", large}};
  std::optional<FileFailure> failure;
  {
    const FileSizeLimit limit(4096);
    failure = WriteFilesAtomically(dir.Path(), files, WhenTaken::Replace);
  }
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->path, dir.Path() / "b.csv");
  EXPECT_EQ(failure->reason, "文件超出大小限制");
  EXPECT_EQ(test::FolderContent(dir.Path()),
            (std::map<std::string, std::string>{{"a.csv", "old a"}, {"b.csv", "old b"}}));
}

// Only a regular file or a link is ever replaced: a FIFO, a device node, a socket or a folder by
// the name refuses the file, with its kind named, whatever the rule, and stays as it was.
TEST(WriteFileAtomically, ReplacesOnlyFilesAndLinks) {
  test::ScratchDir dir;
  const fs::path fifo = dir.Path() / "fifo.docx";
  const fs::path device = dir.Path() / "null.csv";
  const fs::path socket_path = dir.Path() / "socket.png";
  const fs::path folder = dir.Path() / "folder.pdf";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A node of the null device of our own, where we may make one: nothing is ever written to it.
  const bool have_device = mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socket_path.c_str());
  ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  close(listener);
  fs::create_directory(folder);
  const std::vector<std::string> before = test::FolderNames(dir.Path());

  const struct {
    fs::path path;
    std::string refusal;
    fs::file_type type;
  } cases[] = {
      {fifo, "同名管道已存在", fs::file_type::fifo},
      {device, "同名字符设备已存在", fs::file_type::character},
      {socket_path, "同名套接字已存在", fs::file_type::socket},
      {folder, "同名文件夹已存在", fs::file_type::directory},
  };
  for (const auto& c : cases) {
    if (c.path == device && !have_device) continue;
    SCOPED_TRACE(c.refusal);
    EXPECT_EQ(NotReplaceable(c.path), c.refusal);
    for (const WhenTaken when_taken : {WhenTaken::Replace, WhenTaken::Refuse}) {
      EXPECT_EQ(WriteFileAtomically(c.path, "new", when_taken), c.refusal);
      const NamedBytes files[] = {{"first.csv", "1"}, {c.path.filename().string(), "2"}};
      const std::optional<FileFailure> failure =
          WriteFilesAtomically(dir.Path(), files, when_taken);
      ASSERT_TRUE(failure.has_value());
      EXPECT_EQ(failure->path, c.path);
      EXPECT_EQ(failure->reason, c.refusal);
    }
    EXPECT_EQ(fs::symlink_status(c.path).type(), c.type);
  }
  EXPECT_EQ(test::FolderNames(dir.Path()), before);
  EXPECT_EQ(NotReplaceable(dir.Path() / "missing"), std::nullopt);
}

// Below the folder the rule names, the path's folders are made where missing and entered without
// following a link, so that a link among them never leads a file elsewhere.
TEST(WriteFileAtomically, FollowsNoLinkBelowTheFolderGiven) {
  test::ScratchDir dir;
  const fs::path out = dir.Path() / "out";
  const fs::path elsewhere = dir.Path() / "elsewhere";
  fs::create_directories(out / "a");
  fs::create_directory(elsewhere);
  fs::create_directory_symlink(elsewhere, out / "s");
  fs::create_directory_symlink(elsewhere, out / "a" / "t");
  constexpr char kLink[] = "路径中有不能跟随的链接";
  const struct {
    fs::path path;
    std::optional<std::string> failure;
  } cases[] = {
      {out / "s" / "x.docx", kLink},
      {out / "a" / "t" / "x.docx", kLink},
      {out / "s" / "deeper" / "x.docx", kLink},
      {out / "new" / "deeper" / "x.docx", std::nullopt},
      {out / "x.docx", std::nullopt},
      {dir.Path() / "x.docx", "Invalid argument"},  // not below it
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WriteFileAtomically(c.path, "report", WriteRule(WhenTaken::Replace, out)), c.failure)
        << c.path;
  }
  EXPECT_EQ(MakeFoldersBelow(out, "s/u"), kLink);
  EXPECT_EQ(MakeFoldersBelow(out, "m/n"), std::nullopt);
  EXPECT_TRUE(fs::is_directory(out / "m" / "n"));
  EXPECT_TRUE(fs::is_empty(elsewhere));
  EXPECT_EQ(test::FileContent(out / "new" / "deeper" / "x.docx"), "report");
}

// A run killed outright leaves its temporary file; the next run writing into the folder removes
// those of processes that are gone, and keeps those of processes still at work.
TEST(WriteFileAtomically, RemovesTemporaryFilesOfRunsThatAreGone) {
  test::ScratchDir dir;
  int release[2];
  ASSERT_EQ(pipe(release), 0);
  // A process that writes a temporary file and then ends, or waits until released.
  const auto writer = [&](bool waits) {
    const pid_t pid = fork();
    if (pid == 0) {
      std::error_code error;
      OutputFolder::Open(dir.Path(), error).WriteTemporary("half a report", error);
      close(release[1]);
      char go = 0;
      if (waits) static_cast<void>(read(release[0], &go, 1));
      _exit(0);
    }
    return pid;
  };
  const pid_t gone = writer(false);
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  const pid_t running = writer(true);
  while (test::FolderNames(dir.Path()).size() < 2) std::this_thread::yield();

  EXPECT_EQ(WriteFileAtomically(dir.Path() / "report.docx", "report"), std::nullopt);
  const std::vector<std::string> names = test::FolderNames(dir.Path());
  close(release[1]);
  waitpid(running, nullptr, 0);
  ASSERT_EQ(names.size(), 2u);
  char expected_process[16];
  std::snprintf(expected_process, sizeof expected_process, "-%08x-",
                static_cast<unsigned>(running));
  EXPECT_NE(names[0].find(expected_process), std::string::npos) << names[0];
  EXPECT_EQ(names[1], "report.docx");
  close(release[0]);
}

// An interrupt removes the temporary files of the folders being written into and ends the program
// as the signal says; while names are being placed, it waits until they all are.
TEST(Interrupts, RemoveTheTemporaryFilesAndWaitForNamesBeingPlaced) {
  test::ScratchDir dir;
  for (const bool placing : {false, true}) {
    SCOPED_TRACE(placing ? "while placing" : "while writing");
    const fs::path placed = dir.Path() / "placed";
    fs::remove(placed);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child makes no checks of its own: the parent looks at what it left.
      RemoveTemporariesOnInterrupt();
      std::error_code error;
      const OutputFolder folder = OutputFolder::Open(dir.Path(), error);
      const WritingInto writing(folder);
      folder.WriteTemporary("half a file", error);
      if (placing) {
        const PlacingNames names;
        raise(SIGTERM);
        std::ofstream(placed) << "the names were placed after the signal";
      } else {
        raise(SIGTERM);
      }
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_EQ(fs::exists(placed), placing);
    EXPECT_EQ(test::FolderNames(dir.Path()),
              placing ? std::vector<std::string>{"placed"} : std::vector<std::string>{});
  }
}

TEST(IsSameFile, FindsTheFileBehindLinksAndSpellings) {
  test::ScratchDir dir;
  const fs::path record = dir.Path() / "a.QTA";
  std::ofstream(record) << "record";
  std::ofstream(dir.Path() / "b.QTA") << "record";
  fs::create_symlink(record, dir.Path() / "link.QTA");
  fs::create_hard_link(record, dir.Path() / "hard.QTA");
  EXPECT_TRUE(IsSameFile(record, dir.Path() / "link.QTA"));
  EXPECT_TRUE(IsSameFile(record, dir.Path() / "hard.QTA"));
  EXPECT_TRUE(IsSameFile(record, dir.Path() / "." / "a.QTA"));
  EXPECT_FALSE(IsSameFile(record, dir.Path() / "b.QTA"));
  EXPECT_FALSE(IsSameFile(record, dir.Path() / "missing.QTA"));
}

}  // namespace
}  // namespace qta
