// qta-cli index and query: the bundled records catalogued and searched, two indexers at once,
// catalogues that are damaged, of a newer program or read-only, odd paths and wrong arguments.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/schema.h"
#include "catalogue/sqlite_handle.h"
#include "support/file_content.h"
#include "tests/support/cli_run.h"
#include "tests/support/record_file.h"
#include "tests/support/scratch_dir.h"

namespace qta {
namespace {

namespace fs = std::filesystem;
using test::RunCli;

// Counts matches that may overlap, because each search restarts one byte after the last hit:
// Count("aaa", "aa") finds offsets 0 and 1 and returns 2. An empty part matches at every offset
// from 0 to text.size(), so it returns text.size() + 1.
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Each test gets its own ScratchDir. The catalogue file and the record root are fixed paths inside
// it, so tests never share a catalogue.
class CliCatalogue : public ::testing::Test {
 protected:
  // Only names the file. It exists only after an index run or a direct write, which is why the
  // missing-catalogue case at the end of WrongArgumentsAreToldWithTheUsage gets "there is no
  // catalogue".
  std::string Catalogue() const { return (scratch.Path() / "catalogue.sqlite").string(); }
  fs::path Root() const { return scratch.Path() / "root"; }
  // Writes two records in two subfolders. Tests that call it count on two rows from Root(): their
  // CSV line count of 3 is these two rows plus the header.
  void MakeRoot() {
    test::WriteFile(Root() / "a/x.QTA", test::ExampleText({}));
    test::WriteFile(Root() / "b/y.QTA",
                    test::ExampleText({{38, "Gear box"}, {46, "2024-05-16 10:20"}}));
  }

  // Owns the directory that every path of the fixture is built from.
  test::ScratchDir scratch;
};

TEST_F(CliCatalogue, IndexesTheBundledRecordsAndQueriesThemAsCsvAndJson) {
  // Indexes both bundled folders with two jobs. The "N read" that follows must match a count taken
  // independently of the program.
  const test::CliRun index =
      RunCli({"index", QTA_TEST_DATA, QTA_SAMPLES, "--catalog", Catalogue(), "--jobs", "2"});
  EXPECT_EQ(index.exit_status, 0) << index.err;
  // Walks both folders and counts the files whose extension is exactly ".QTA" or ".qta". Other
  // spellings of the extension are not counted.
  const std::size_t records = [] {
    std::size_t count = 0;
    for (const char* folder : {QTA_TEST_DATA, QTA_SAMPLES}) {
      for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        // The bool adds 1 for a match and 0 otherwise.
        count += extension == ".QTA" || extension == ".qta";
      }
    }
    return count;
  }();
  EXPECT_TRUE(Has(index.out, std::to_string(records) + " read")) << index.out;

  // Re-indexing a folder that is already catalogued and unchanged must read nothing again.
  const test::CliRun again = RunCli({"index", QTA_SAMPLES, "--catalog", Catalogue()});
  EXPECT_EQ(again.exit_status, 0) << again.err;
  EXPECT_TRUE(Has(again.out, "0 read")) << again.out;

  const test::CliRun csv = RunCli({"query", "--catalog", Catalogue()});
  EXPECT_EQ(csv.exit_status, 0) << csv.err;
  // rfind(..., 0) == 0 is a starts-with test. The output must open with the UTF-8 byte order mark,
  // then the header.
  EXPECT_EQ(csv.out.rfind("\xEF\xBB\xBFpath,available,loaded,message,", 0), 0u) << csv.out;
  // Every line, header included, ends in CRLF. With 5 records this expects 6 CRLFs.
  EXPECT_EQ(Count(csv.out, "\r\n"), records + 1) << csv.out;

  // Filters by component and by an end date. Only the example record must pass, so reducer_housing
  // must be absent.
  const test::CliRun json = RunCli({"query", "--catalog", Catalogue(), "--format", "json",
                                    "--component", "焊接", "--to", "2008-12-31"});
  EXPECT_EQ(json.exit_status, 0) << json.err;
  EXPECT_EQ(json.out.rfind("[{\"path\":", 0), 0u) << json.out;
  EXPECT_TRUE(Has(json.out, "samples/example.QTA\"")) << json.out;
  EXPECT_TRUE(Has(json.out, "\"stage1_speed_rpm\":3000")) << json.out;
  EXPECT_FALSE(Has(json.out, "reducer_housing")) << json.out;

  // The filter text holds a single quote, %, _ and a double quote. The run must still exit 0 and
  // report that no record matched.
  const test::CliRun none =
      RunCli({"query", "--catalog", Catalogue(), "--text", "HZ-2008-0618 '%_\""});
  EXPECT_EQ(none.exit_status, 0) << none.err;
  EXPECT_TRUE(Has(none.err, "no record passes the filter")) << none.err;
  // Only the header line is printed when no row passes.
  EXPECT_EQ(Count(none.out, "\r\n"), 1u) << none.out;
}

TEST_F(CliCatalogue, TwoIndexersAtOnceBothFinishAndEachRecordIsOneRow) {
  MakeRoot();
  // Adds 20 records to the two from MakeRoot, 22 in all.
  for (int i = 0; i < 20; ++i) {
    test::WriteFile(Root() / "many" / (std::to_string(i) + ".QTA"),
                    test::ExampleText({{38, "part " + std::to_string(i)}}));
  }
  test::CliRun first, second;
  // The second indexer runs on another thread while the first runs on this one, both on the same
  // catalogue file.
  std::thread other([&] { second = RunCli({"index", Root(), "--catalog", Catalogue()}); });
  first = RunCli({"index", Root(), "--catalog", Catalogue()});
  other.join();
  EXPECT_EQ(first.exit_status, 0) << first.err;
  EXPECT_EQ(second.exit_status, 0) << second.err;
  const test::CliRun csv = RunCli({"query", "--catalog", Catalogue()});
  // 23 is 22 rows plus the header. A record indexed twice by the two runs would raise the count.
  EXPECT_EQ(Count(csv.out, "\r\n"), 23u) << csv.out;
}

TEST_F(CliCatalogue, DamagedCatalogueIsSetAsideNamedAndRebuilt) {
  MakeRoot();
  // 4096 '#' bytes, so the file is not a catalogue the program can open.
  const std::string damage(4096, '#');
  test::WriteFile(Catalogue(), damage);
  const test::CliRun index = RunCli({"index", Root(), "--catalog", Catalogue()});
  EXPECT_EQ(index.exit_status, 0) << index.err;
  EXPECT_TRUE(Has(index.err, "set aside as " + Catalogue() + ".damaged")) << index.err;
  // The set-aside copy must keep the damaged bytes unchanged. A new catalogue is then built in its
  // place and reads both records.
  EXPECT_EQ(test::FileContent(Catalogue() + ".damaged"), damage);
  EXPECT_TRUE(Has(index.out, "2 read")) << index.out;
}

TEST_F(CliCatalogue, CatalogueOfANewerProgramIsLeftAlone) {
  MakeRoot();
  ASSERT_EQ(RunCli({"index", Root(), "--catalog", Catalogue()}).exit_status, 0);
  {
    // Opened for writing directly, in its own block, so the handle is closed before the CLI runs.
    catalogue::Database db(Catalogue(), catalogue::Database::Access::Write);
    // Stamps the catalogue as seven schema versions ahead of this program.
    db.Execute("PRAGMA user_version = " + std::to_string(catalogue::SchemaVersion() + 7));
  }
  // The snapshot proves that neither index nor query changes the file. Both must exit 1.
  const std::string before = test::FileContent(Catalogue());
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"index", Root(), "--catalog", Catalogue()},
        std::vector<std::string>{"query", "--catalog", Catalogue()}}) {
    const test::CliRun run = RunCli(args);
    EXPECT_EQ(run.exit_status, 1) << args[0];
    EXPECT_TRUE(Has(run.err, "was written by a newer program")) << run.err;
  }
  EXPECT_EQ(test::FileContent(Catalogue()), before);
}

TEST_F(CliCatalogue, ReadOnlyCatalogueIsQueriedButNotIndexed) {
  // Skipped unless the test can run the CLI as another user.
  if (!test::CanRunAsNobody()) GTEST_SKIP() << "needs root and setpriv to run as another user";
  MakeRoot();
  ASSERT_EQ(RunCli({"index", Root(), "--catalog", Catalogue()}).exit_status, 0);
  const std::string before = test::FileContent(Catalogue());
  // Indexing as the other user must fail with exit 1 and name the catalogue. The query that
  // follows as the same user must still read the two rows.
  const test::CliRun index = test::RunCliAsNobody({"index", Root(), "--catalog", Catalogue()});
  EXPECT_EQ(index.exit_status, 1);
  EXPECT_TRUE(Has(index.err, "cannot write the catalogue " + Catalogue())) << index.err;
  const test::CliRun query = test::RunCliAsNobody({"query", "--catalog", Catalogue()});
  EXPECT_EQ(query.exit_status, 0) << query.err;
  EXPECT_EQ(Count(query.out, "\r\n"), 3u) << query.out;
  EXPECT_EQ(test::FileContent(Catalogue()), before);
}

TEST_F(CliCatalogue, OddPathsAndFilesAreRowsAndNothingHangs) {
  MakeRoot();
  // The bytes 0xFF 0xFE make this name invalid UTF-8.
  test::WriteFile(Root() / "odd/\xff\xfe name.QTA", test::ExampleText({}));
  // A FIFO named like a record. RunCliWithin bounds the run with a limit of 120, so a hang shows
  // as a failure instead of a stuck test.
  ASSERT_EQ(::mkfifo((Root() / "odd/fifo.QTA").c_str(), 0600), 0);
  const test::CliRun index = test::RunCliWithin(120, {"index", Root(), "--catalog", Catalogue()});
  EXPECT_EQ(index.exit_status, 0) << index.err;
  // A copy of x.QTA under an undecodable name is a row of its own (x.QTA is still there).
  EXPECT_TRUE(Has(index.out, "4 read (1 did not load)")) << index.out;
  const test::CliRun json = RunCli({"query", "--catalog", Catalogue(), "--format", "json"});
  EXPECT_EQ(json.exit_status, 0) << json.err;
  EXPECT_EQ(Count(json.out, "\"path\":"), 4u) << json.out;
  // The FIFO's row is marked available but not loaded.
  EXPECT_TRUE(Has(json.out, "fifo.QTA\",\"available\":1,\"loaded\":0")) << json.out;
}

TEST_F(CliCatalogue, FolderThatCannotBeSearchedIsNamedWithItsReason) {
  if (!test::CanRunAsNobody()) GTEST_SKIP() << "needs root and setpriv to run as another user";
  MakeRoot();
  test::WriteFile(Root() / "locked/z.QTA", test::ExampleText({}));
  // With no permissions at all, the other user cannot list the folder.
  fs::permissions(Root() / "locked", fs::perms::none);
  const fs::path writable = scratch.Path() / "writable";
  fs::create_directories(writable);
  // The catalogue goes in a folder open to everyone so the other user can create it.
  fs::permissions(writable, fs::perms::all);
  const std::string catalogue = (writable / "catalogue.sqlite").string();
  const test::CliRun index = test::RunCliAsNobody({"index", Root(), "--catalog", catalogue});
  EXPECT_EQ(index.exit_status, 0) << index.err;
  // The message gives the folder, a colon, then the reason.
  EXPECT_TRUE(Has(index.err, "cannot search " + (Root() / "locked").string() + ": ")) << index.err;
  // Records outside the locked folder are still read, and the summary counts the one folder that
  // could not be searched.
  EXPECT_TRUE(Has(index.out,
                  "2 read, 0 unchanged, 0 moved, 0 removed; 1 folder could not be "
                  "searched"))
      << index.out;
}

TEST_F(CliCatalogue, UnreachableRootKeepsItsRowsAndIsTold) {
  MakeRoot();
  ASSERT_EQ(RunCli({"index", Root(), "--catalog", Catalogue()}).exit_status, 0);
  // Moving the root away makes its path unreachable. The next index must exit 1 and keep the rows
  // it catalogued before.
  fs::rename(Root(), scratch.Path() / "offline");
  const test::CliRun index = RunCli({"index", Root(), "--catalog", Catalogue()});
  EXPECT_EQ(index.exit_status, 1);
  EXPECT_TRUE(Has(index.out, Root().string() + " could not be reached (its rows are kept)"))
      << index.out;
  const test::CliRun csv = RunCli({"query", "--catalog", Catalogue()});
  EXPECT_EQ(Count(csv.out, "\r\n"), 3u) << csv.out;
  // ",0,1," is available 0, loaded 1: both kept rows are marked unavailable but still loaded.
  EXPECT_EQ(Count(csv.out, ".QTA,0,1,"), 2u) << csv.out;  // unavailable, loaded
}

TEST_F(CliCatalogue, DefaultCatalogueLivesInTheUsersDataFolder) {
  MakeRoot();
  const std::string data = (scratch.Path() / "data").string();
  // No --catalog is given. The shell exports XDG_DATA_HOME first, so the catalogue must appear
  // under data/qta.
  const test::CliRun index =
      test::RunCliAfter("export XDG_DATA_HOME='" + data + "'", {"index", Root().string()});
  EXPECT_EQ(index.exit_status, 0) << index.err;
  EXPECT_TRUE(fs::is_regular_file(data + "/qta/catalogue.sqlite"));
}

TEST_F(CliCatalogue, OutputFileIsReplacedOnlyWithForce) {
  MakeRoot();
  ASSERT_EQ(RunCli({"index", Root(), "--catalog", Catalogue()}).exit_status, 0);
  const std::string out = (scratch.Path() / "table.csv").string();
  test::WriteFile(out, "kept");
  // Without --force an existing output file is refused with exit 1 and left untouched.
  const test::CliRun refused = RunCli({"query", "--catalog", Catalogue(), "--out", out});
  EXPECT_EQ(refused.exit_status, 1);
  EXPECT_EQ(test::FileContent(out), "kept");
  const test::CliRun forced =
      RunCli({"query", "--catalog", Catalogue(), "--out", out, "--force", "--achieved", "no"});
  EXPECT_EQ(forced.exit_status, 0) << forced.err;
  EXPECT_EQ(test::FileContent(out).rfind("\xEF\xBB\xBFpath,", 0), 0u);
}

TEST_F(CliCatalogue, WrongArgumentsAreToldWithTheUsage) {
  // Each case lacks a value, gives one out of range or misformed, or gives an option that depends
  // on another, such as --force with no --out.
  const std::vector<std::vector<std::string>> cases = {
      {"index"},
      {"index", "root", "--jobs", "0"},
      {"index", "root", "--catalog"},
      {"query", "--achieved", "maybe"},
      {"query", "--format", "docx"},
      {"query", "--from", "2024-13-01"},
      {"query", "--to", "16.05.2024"},
      {"query", "--force"},
      {"query", "--text"},
  };
  for (const std::vector<std::string>& args : cases) {
    const test::CliRun run = RunCli(args);
    // Usage errors exit 2, unlike failures of a valid command, which exit 1.
    EXPECT_EQ(run.exit_status, 2) << args.back();
    EXPECT_TRUE(Has(run.err, "usage: qta-cli " + args[0])) << run.err;
  }
  const test::CliRun date = RunCli({"query", "--from", "2024-13-01"});
  EXPECT_TRUE(Has(date.err, "--from takes a date as 2024-05-16, not 2024-13-01")) << date.err;
  // The arguments are valid but nothing was indexed, so this exits 1 rather than 2.
  const test::CliRun missing = RunCli({"query", "--catalog", Catalogue()});
  EXPECT_EQ(missing.exit_status, 1);
  EXPECT_TRUE(Has(missing.err, "there is no catalogue " + Catalogue())) << missing.err;
}

}  // namespace
}  // namespace qta
