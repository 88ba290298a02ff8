// The catalogue of records: its schema from every earlier version, the files it refuses or sets
// aside, the rules of incremental indexing (changed, moved, gone, unreachable, unsearchable), an
// interrupted run, a rebuild, and the queries' filters with texts SQL would misread.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/lasting_threads.h"
#include "app/cli/record_finder.h"
#include "catalogue/catalogue_file.h"
#include "catalogue/catalogue_query.h"
#include "catalogue/indexer.h"
#include "catalogue/record_facts.h"
#include "catalogue/schema.h"
#include "catalogue/sqlite_handle.h"
#include "support/file_content.h"
#include "tests/support/record_file.h"
#include "tests/support/scratch_dir.h"

namespace qta::catalogue {
namespace {

namespace fs = std::filesystem;

// Adapts cli::FindRecords to the indexer's FoundFile shape. It keeps each path relative to the
// root, along with its unsearchable reason when one is given.
std::vector<FoundFile> FindUnder(const fs::path& root) {
  std::vector<FoundFile> found;
  for (cli::FoundPath& path : cli::FindRecords(root, {})) {
    found.push_back({path.relative, path.unsearchable});
  }
  return found;
}

// The real finder and lasting threads with two workers by default, so ordinary runs read records
// concurrently.
IndexTools Tools(std::size_t workers = 2) {
  IndexTools tools;
  tools.find = FindUnder;
  tools.run = cli::RunOnLastingThreads;
  tools.workers = workers;
  tools.indexed_by = "test";
  return tools;
}

// One column of every row, in path order, each cell as text ("" for NULL).
std::vector<std::string> ColumnOf(const RecordTable& table, const std::string& name) {
  // The name's position in `columns` is the index of its cell in every row.
  const auto column = std::find(table.columns.begin(), table.columns.end(), name);
  EXPECT_NE(column, table.columns.end()) << name;
  std::vector<std::string> cells;
  for (const std::vector<Cell>& row : table.rows) {
    const Cell& cell = row[static_cast<std::size_t>(column - table.columns.begin())];
    // A cell holds text, a 64-bit integer or a double; anything else is taken as NULL and becomes
    // "". Doubles go through to_string, so 2.5 reads "2.500000".
    if (const auto* text = std::get_if<std::string>(&cell)) {
      cells.push_back(*text);
    } else if (const auto* number = std::get_if<std::int64_t>(&cell)) {
      cells.push_back(std::to_string(*number));
    } else if (const auto* real = std::get_if<double>(&cell)) {
      cells.push_back(std::to_string(*real));
    } else {
      cells.push_back("");
    }
  }
  return cells;
}

// The paths below the root, relative to it.
std::vector<std::string> RelativePaths(const RecordTable& table, const fs::path& root) {
  std::vector<std::string> paths;
  for (const std::string& path : ColumnOf(table, "path")) {
    // Drops the root's generic string and one separator. For example, root /s/root and path
    // /s/root/a/x.QTA give a/x.QTA.
    paths.push_back(path.substr(root.generic_string().size() + 1));
  }
  return paths;
}

TEST(CatalogueSchema, EveryEarlierVersionIsBroughtUpToDateKeepingItsRows) {
  // For each older version, only the first `version` schema steps are applied and user_version is
  // stamped. OpenForWriting must then run the remaining steps.
  for (std::int64_t version = 0; version < SchemaVersion(); ++version) {
    SCOPED_TRACE("from version " + std::to_string(version));
    test::ScratchDir scratch;
    const fs::path file = scratch.Path() / "catalogue.sqlite";
    {
      Database db(file.string(), Database::Access::Write);
      for (std::int64_t step = 0; step < version; ++step) {
        db.Execute(SchemaSteps()[static_cast<std::size_t>(step)]);
      }
      db.Execute("PRAGMA user_version = " + std::to_string(version));
      // Rows exist in roots from version 1 on, so a root row is inserted only there, to prove an
      // upgrade keeps existing rows.
      if (version >= 1) {
        db.Execute("INSERT INTO roots (path, path_bytes) VALUES ('/kept', x'2f6b657074')");
      }
    }
    const OpenedCatalogue opened = OpenForWriting(file);
    EXPECT_EQ(opened.db->IntPragma("user_version"), SchemaVersion());
    EXPECT_TRUE(opened.set_aside.empty());
    Statement roots(*opened.db, "SELECT count(*) FROM roots WHERE path = '/kept'");
    ASSERT_TRUE(roots.Step());
    // Version 0 had no roots table, so no row is expected there.
    EXPECT_EQ(roots.Int(0), version >= 1 ? 1 : 0);
    Statement mode(*opened.db, "PRAGMA journal_mode");
    ASSERT_TRUE(mode.Step());
    // Whatever the starting version, the opened catalogue must be in write-ahead-log journal mode.
    EXPECT_EQ(mode.Text(0), "wal");
  }
}

TEST(CatalogueSchema, NewerVersionIsRefusedAndLeftAsItIs) {
  test::ScratchDir scratch;
  const fs::path file = scratch.Path() / "catalogue.sqlite";
  // A current catalogue is made first, then stamped one version beyond what this program knows.
  OpenForWriting(file);
  {
    Database db(file.string(), Database::Access::Write);
    db.Execute("PRAGMA user_version = " + std::to_string(SchemaVersion() + 1));
  }
  // A byte snapshot taken before both opens, to prove that neither refusal changed the file.
  const std::string before = test::FileContent(file);
  for (const auto& open : {OpenForWriting, OpenForReading}) {
    try {
      open(file);
      ADD_FAILURE() << "a catalogue of a newer program was opened";
    } catch (const CatalogueRefused& refusal) {
      EXPECT_NE(std::string(refusal.what()).find("newer program"), std::string::npos)
          << refusal.what();
    }
  }
  EXPECT_EQ(test::FileContent(file), before);
}

TEST(CatalogueSchema, DamagedFilesAreSetAsideUnderFreeNamesAndMadeAnew) {
  test::ScratchDir scratch;
  const fs::path file = scratch.Path() / "catalogue.sqlite";
  // 8192 bytes of 'x', which SQLite cannot open as a database.
  const std::string damage(8192, 'x');
  test::WriteFile(file, damage);
  // The ".damaged" name is already taken, so the set-aside file must go to "-2" while the earlier
  // file keeps its bytes.
  test::WriteFile(scratch.Path() / "catalogue.sqlite.damaged", "an earlier one");
  const OpenedCatalogue opened = OpenForReading(file);
  EXPECT_EQ(opened.set_aside, scratch.Path() / "catalogue.sqlite.damaged-2");
  EXPECT_EQ(test::FileContent(opened.set_aside), damage);
  EXPECT_EQ(test::FileContent(scratch.Path() / "catalogue.sqlite.damaged"), "an earlier one");
  // A fresh, empty catalogue replaces the damaged one.
  EXPECT_TRUE(QueryRecords(*opened.db, {}).rows.empty());
}

TEST(CatalogueSchema, NoCatalogueToReadIsToldNotMade) {
  test::ScratchDir scratch;
  EXPECT_THROW(OpenForReading(scratch.Path() / "none.sqlite"), CatalogueRefused);
  // Reading a missing catalogue throws without creating the file.
  EXPECT_FALSE(fs::exists(scratch.Path() / "none.sqlite"));
}

TEST(CatalogueFacts, CompletionTimesGiveDatesWhereTheyAreDates) {
  // Slashes and dots become dashes, and month and day are zero-padded. A day that does not exist,
  // such as February 30, gives no date.
  const std::pair<const char*, const char*> cases[] = {
      {"2008-06-18 15:42", "2008-06-18"},
      {"2024/5/6 10:20", "2024-05-06"},
      {"2024.12.01", "2024-12-01"},
      {"2024-02-30 10:00", ""},
      {"yesterday", ""},
      {"", ""},
  };
  for (const auto& [text, date] : cases) {
    // value_or("") lets "no date" compare equal to the empty expectation.
    EXPECT_EQ(CompletionDate(text).value_or(""), date) << text;
  }
}

TEST(CatalogueFacts, ExampleGivesItsSummaryStagesAndEvaluation) {
  const RecordFacts facts = ReadRecordFacts(test::ExamplePath());
  ASSERT_TRUE(facts.loaded) << facts.message;
  EXPECT_EQ(facts.component, "焊接支架");
  EXPECT_EQ(facts.sweep_from_rpm, 2000);
  EXPECT_EQ(facts.sweep_to_rpm, 8000);
  EXPECT_EQ(facts.completion_date, "2008-06-18");
  EXPECT_EQ(facts.stage_count, 2);
  ASSERT_EQ(facts.stages.size(), 2u);
  EXPECT_EQ(facts.stages[0].speed_rpm, 3000);
  EXPECT_EQ(facts.stages[0].time_min, 20);
  EXPECT_EQ(facts.stages[1].speed_rpm, 3200);
  EXPECT_EQ(facts.total_aging_min, 30);
  EXPECT_EQ(facts.resonance_before_rpm, 2200);
  EXPECT_EQ(facts.shift_rpm, 10);
  EXPECT_TRUE(facts.achieved.has_value());

  // A record that fails to load still gives facts, with loaded false and a message.
  const RecordFacts broken = ReadRecordFacts(test::DataPath("open_empty.QTA"));
  EXPECT_FALSE(broken.loaded);
  EXPECT_FALSE(broken.message.empty());
}

class CatalogueIndex : public ::testing::Test {
 protected:
  // scratch_ is declared before db_, so the folder exists when the initializer opens the catalogue
  // in it, and db_ closes before the folder is removed.
  CatalogueIndex() : db_(OpenForWriting(scratch_.Path() / "catalogue.sqlite").db) {
    test::WriteFile(Root() / "a/x.QTA", test::ExampleText({}));
    test::WriteFile(Root() / "a/y.qta", test::ExampleText({{38, "Gear box"}}));
    test::WriteFile(Root() / "b/garbage.QTA", "garbage\n");
    // Not a record; no expected path list ever contains it.
    test::WriteFile(Root() / "b/notes.txt", "not a record");
  }
  fs::path Root() const { return scratch_.Path() / "root"; }
  IndexSummary Index(const IndexTools& tools = Tools()) {
    return IndexRoots(*db_, {Root()}, tools);
  }
  // An empty filter returns every row, in path order.
  RecordTable All() { return QueryRecords(*db_, {}); }

  test::ScratchDir scratch_;
  std::unique_ptr<Database> db_;
};

TEST_F(CatalogueIndex, ReadsOnlyWhatChangedAndKnowsMovesByTheirBytes) {
  struct Step {
    const char* what;
    std::function<void(const fs::path& root)> change;
    std::size_t read, unchanged, moved, removed;
    std::vector<std::string> paths;
  };
  // The steps build on each other, since each changes the tree left by the one before and then
  // runs the index again.
  const std::vector<Step> steps = {
      {"first run", [](const fs::path&) {}, 3, 0, 0, 0, {"a/x.QTA", "a/y.qta", "b/garbage.QTA"}},
      {"nothing changed",
       [](const fs::path&) {},
       0,
       3,
       0,
       0,
       {"a/x.QTA", "a/y.qta", "b/garbage.QTA"}},
      {"a record rewritten",
       [](const fs::path& root) {
         // New bytes under the same path, so only this file is read again.
         test::WriteFile(root / "a/y.qta", test::ExampleText({{38, "Axle"}}));
       },
       1,
       2,
       0,
       0,
       {"a/x.QTA", "a/y.qta", "b/garbage.QTA"}},
      {"a record renamed and moved",
       [](const fs::path& root) {
         fs::create_directories(root / "c");
         // The bytes are unchanged, so the renamed file counts as moved instead of read, and its
         // row takes the new path.
         fs::rename(root / "a/x.QTA", root / "c/renamed.QTA");
       },
       0,
       2,
       1,
       0,
       {"a/y.qta", "b/garbage.QTA", "c/renamed.QTA"}},
      {"a copy beside its original",
       [](const fs::path& root) { fs::copy_file(root / "a/y.qta", root / "c/copy.QTA"); },
       1,
       3,
       0,
       0,
       {"a/y.qta", "b/garbage.QTA", "c/copy.QTA", "c/renamed.QTA"}},
      {"a record deleted",
       [](const fs::path& root) { fs::remove(root / "b/garbage.QTA"); },
       0,
       3,
       0,
       1,
       {"a/y.qta", "c/copy.QTA", "c/renamed.QTA"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change(Root());
    const IndexSummary summary = Index();
    EXPECT_EQ(summary.read, step.read);
    EXPECT_EQ(summary.unchanged, step.unchanged);
    EXPECT_EQ(summary.moved, step.moved);
    EXPECT_EQ(summary.removed, step.removed);
    EXPECT_FALSE(summary.stopped);
    EXPECT_EQ(RelativePaths(All(), Root()), step.paths);
  }
  const RecordTable table = All();
  // In path order these are a/y.qta, c/copy.QTA and c/renamed.QTA, the last keeping the example's
  // own name.
  EXPECT_EQ(ColumnOf(table, "component"), (std::vector<std::string>{"Axle", "Axle", "焊接支架"}));
  EXPECT_EQ(ColumnOf(table, "available"), (std::vector<std::string>{"1", "1", "1"}));
}

TEST_F(CatalogueIndex, RecordsThatDoNotLoadAreRowsWithTheirReason) {
  IndexTools tools = Tools();
  // A record found by the search and gone before it is read, as when a folder is removed while
  // it is being scanned.
  tools.find = [](const fs::path& root) {
    // The finder adds a path that was never written, so reading it must fail.
    std::vector<FoundFile> found = FindUnder(root);
    found.push_back({"b/vanished.QTA", std::nullopt});
    return found;
  };
  const IndexSummary summary = Index(tools);
  // Two failures: the garbage file and the vanished one. Both still get rows.
  EXPECT_EQ(summary.failed, 2u);
  const RecordTable table = All();
  ASSERT_EQ(RelativePaths(table, Root()),
            (std::vector<std::string>{"a/x.QTA", "a/y.qta", "b/garbage.QTA", "b/vanished.QTA"}));
  EXPECT_EQ(ColumnOf(table, "loaded"), (std::vector<std::string>{"1", "1", "0", "0"}));
  const std::vector<std::string> messages = ColumnOf(table, "message");
  EXPECT_EQ(messages[0], "");
  EXPECT_NE(messages[2].find("打开文件错误"), std::string::npos) << messages[2];
  // The vanished file's message is a read failure, not the viewer's open failure.
  EXPECT_EQ(messages[3].rfind("无法读取文件（", 0), 0u) << messages[3];
}

TEST_F(CatalogueIndex, UnreachableRootKeepsItsRowsMarkedUntilItIsBack) {
  Index();
  const fs::path away = scratch_.Path() / "away";
  // Moving the whole root away makes the root itself unreachable.
  fs::rename(Root(), away);
  const IndexSummary offline = Index();
  ASSERT_EQ(offline.unavailable_roots.size(), 1u);
  // Rows under an unreachable root are kept and marked unavailable, never removed.
  EXPECT_EQ(offline.removed, 0u);
  EXPECT_EQ(ColumnOf(All(), "available"), (std::vector<std::string>{"0", "0", "0"}));

  fs::rename(away, Root());
  const IndexSummary back = Index();
  EXPECT_TRUE(back.unavailable_roots.empty());
  // Once the root is back, every file matches its row, so nothing is read again.
  EXPECT_EQ(back.unchanged, 3u);
  EXPECT_EQ(back.read, 0u);
  EXPECT_EQ(ColumnOf(All(), "available"), (std::vector<std::string>{"1", "1", "1"}));
}

TEST_F(CatalogueIndex, RowsInAFolderThatCouldNotBeSearchedAreKeptMarked) {
  Index();
  IndexTools tools = Tools();
  // The folder b cannot be searched this time, as a folder whose permissions changed.
  tools.find = [](const fs::path& root) {
    std::vector<FoundFile> found = FindUnder(root);
    // Drops every path under b and reports b itself as unsearchable with its reason.
    std::erase_if(found, [](const FoundFile& file) { return file.relative.string()[0] == 'b'; });
    found.push_back({"b", "permission denied"});
    return found;
  };
  const IndexSummary summary = Index(tools);
  EXPECT_EQ(summary.removed, 0u);
  EXPECT_EQ(summary.unsearchable,
            std::vector<std::string>{(Root() / "b").string() + ": permission denied"});
  // The garbage row, third in path order, is kept but marked unavailable because its folder could
  // not be searched.
  EXPECT_EQ(ColumnOf(All(), "available"), (std::vector<std::string>{"1", "1", "0"}));
}

TEST_F(CatalogueIndex, InterruptedRunKeepsWhatItReadAndTheNextGoesOn) {
  std::atomic<bool> stop{false};
  // One worker, so the stop flag set by the first progress call ends the run after exactly one
  // read.
  IndexTools tools = Tools(1);
  tools.stop = &stop;
  tools.progress = [&stop](std::size_t, std::size_t, const std::string&) { stop.store(true); };
  fs::remove(Root() / "a/y.qta");
  // This run indexes x and garbage only, since y was removed beforehand.
  Index();  // a row for a file that is gone, which the interrupted run must not remove
  test::WriteFile(Root() / "a/y.qta", test::ExampleText({{38, "Gear box"}}));
  fs::remove(Root() / "b/garbage.QTA");
  // Now y is back, garbage is gone and z is new, so two files wait to be read and one row is
  // stale.
  test::WriteFile(Root() / "b/z.QTA", test::ExampleText({{38, "Z"}}));
  const IndexSummary interrupted = Index(tools);
  EXPECT_TRUE(interrupted.stopped);
  EXPECT_EQ(interrupted.read, 1u);
  EXPECT_EQ(interrupted.removed, 0u);
  // The stopped run keeps what it read and removes nothing, so the row of the gone garbage file
  // stays.
  EXPECT_EQ(All().rows.size(), 3u);  // x, the gone garbage and one of the new two

  // The next run reads the remaining new file and removes the stale row.
  const IndexSummary next = Index();
  EXPECT_FALSE(next.stopped);
  EXPECT_EQ(next.read, 1u);
  EXPECT_EQ(next.removed, 1u);
  EXPECT_EQ(RelativePaths(All(), Root()),
            (std::vector<std::string>{"a/x.QTA", "a/y.qta", "b/z.QTA"}));
}

TEST_F(CatalogueIndex, RebuildGivesTheSameRows) {
  Index();
  const RecordTable first = All();
  // The database is closed before its file is removed and made again.
  db_.reset();
  fs::remove(scratch_.Path() / "catalogue.sqlite");
  db_ = OpenForWriting(scratch_.Path() / "catalogue.sqlite").db;
  Index(Tools(1));
  const RecordTable rebuilt = All();
  ASSERT_EQ(first.columns, rebuilt.columns);
  for (const std::string& column : first.columns) {
    // indexed_at is the only column left out of the comparison.
    if (column == "indexed_at") continue;
    EXPECT_EQ(ColumnOf(first, column), ColumnOf(rebuilt, column)) << column;
  }
}

TEST_F(CatalogueIndex, FiltersTakeTheirTextsAsTextsNeverAsSql) {
  // A name every system takes (Windows takes no '"' in a name): the component holds the rest.
  test::WriteFile(Root() / "it's/50%_off (q).QTA",
                  test::ExampleText({{38, "50%_off 'q\" OR 1=1 --"}, {46, "2024-05-16 10:20"}}));
  Index();
  struct Case {
    const char* what;
    void (*set)(RecordFilter& filter);
    std::vector<std::string> paths;
  };
  const std::string odd = "it's/50%_off (q).QTA";
  // The component filter ignores case and takes "%" and "_" literally, so each matches only the
  // odd record. The text "' OR '1'='1" matches no row at all.
  const std::vector<Case> cases = {
      {"everything", [](RecordFilter&) {}, {"a/x.QTA", "a/y.qta", "b/garbage.QTA", odd}},
      {"a component in any case", [](RecordFilter& f) { f.component = "gear BOX"; }, {"a/y.qta"}},
      {"a Chinese component", [](RecordFilter& f) { f.component = "焊接"; }, {"a/x.QTA"}},
      {"percent is a character", [](RecordFilter& f) { f.component = "%"; }, {odd}},
      {"underscore is a character", [](RecordFilter& f) { f.component = "_"; }, {odd}},
      {"a quote", [](RecordFilter& f) { f.component = "'q\""; }, {odd}},
      {"SQL text finds only itself", [](RecordFilter& f) { f.component = "\" OR 1=1 --"; }, {odd}},
      {"SQL text is no condition", [](RecordFilter& f) { f.component = "' OR '1'='1"; }, {}},
      {"words in path or component", [](RecordFilter& f) { f.text = "X.qta  焊接"; }, {"a/x.QTA"}},
      {"a file name", [](RecordFilter& f) { f.text = "GARBAGE"; }, {"b/garbage.QTA"}},
      {"a folder with a quote", [](RecordFilter& f) { f.text = "it's"; }, {odd}},
      {"from a date", [](RecordFilter& f) { f.from = "2010-01-01"; }, {odd}},
      {"up to a date", [](RecordFilter& f) { f.to = "2008-06-18"; }, {"a/x.QTA", "a/y.qta"}},
      {"a day on its own",
       [](RecordFilter& f) {
         f.from = "2008-06-18";
         f.to = "2008-06-18";
       },
       {"a/x.QTA", "a/y.qta"}},
      {"an empty range",
       [](RecordFilter& f) {
         // A "from" date later than the "to" date matches nothing.
         f.from = "2009-01-01";
         f.to = "2008-01-01";
       },
       {}},
      {"nothing matches", [](RecordFilter& f) { f.text = "HZ-2008-0618"; }, {}},
  };
  for (const Case& c : cases) {
    RecordFilter filter;
    c.set(filter);
    EXPECT_EQ(RelativePaths(QueryRecords(*db_, filter), Root()), c.paths) << c.what;
  }
  // Every record that loaded was judged one way or the other, the one that did not neither.
  std::vector<std::string> judged;
  // The achieved and not-achieved queries together must cover every loaded record exactly once.
  // The garbage record appears in neither.
  for (const bool achieved : {true, false}) {
    RecordFilter filter;
    filter.achieved = achieved;
    for (const std::string& path : RelativePaths(QueryRecords(*db_, filter), Root())) {
      judged.push_back(path);
    }
  }
  // Sorted, because the two queries' results are concatenated.
  std::sort(judged.begin(), judged.end());
  EXPECT_EQ(judged, (std::vector<std::string>{"a/x.QTA", "a/y.qta", odd}));
}

}  // namespace
}  // namespace qta::catalogue
