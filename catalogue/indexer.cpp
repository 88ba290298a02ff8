/*
 * Brings the catalogue's rows for a set of roots in line with the disk, in three phases. First the
 * roots are searched with no transaction open. Then one transaction registers each root, marks
 * roots that could not be reached, and plans each searched root: unchanged rows stay, changed or
 * new files become read items, and rows without a file are either marked unavailable or put in the
 * gone map keyed by hash and size. Run then reads the items on several workers, lets moved files
 * take over gone rows, and commits in batches under one mutex. Unless the run was stopped, the
 * gone rows left over are deleted and the searched roots are stamped.
 */
#include "catalogue/indexer.h"

#include <QDateTime>
#include <bit>
#include <chrono>
#include <map>
#include <mutex>
#include <system_error>

#include "catalogue/content_hash.h"
#include "catalogue/record_rows.h"
#include "catalogue/sqlite_handle.h"
#include "record/file_problem.h"
#include "system/native_path.h"
#include "system/path_text.h"

namespace qta::catalogue {
namespace {

namespace fs = std::filesystem;

// Rows written before they are committed: an interrupted run loses at most these.
constexpr std::size_t kRowsPerCommit = 64;

// A record to read: its place, and its row where the path has one.
struct ReadItem {
  fs::path root;
  FileStamp stamp;
  // Set when the relative path already has a row. Such an item never takes over a gone row; its
  // own row is rewritten instead.
  bool has_row = false;
};

// A row's stored stamp, compared with the file's size and time to decide whether the file needs
// reading again.
struct KnownRow {
  std::int64_t id = 0;
  std::int64_t size = 0;
  std::int64_t modified_ns = 0;
  // Stored signed in SQLite and cast back bit for bit.
  std::uint64_t hash = 0;
  bool available = true;
};

// A row whose file was not found, with the place it had: another indexer may have moved it since.
struct GoneRow {
  std::int64_t id = 0;
  std::int64_t root_id = 0;
  // Kept as bytes, so that the final delete matches the row only while it still sits at this path.
  std::string relative_bytes;
};
// The gone rows by (hash, size): a new file with the same bytes takes one over.
using GoneRows = std::multimap<std::pair<std::uint64_t, std::int64_t>, GoneRow>;

struct Plan {
  std::vector<ReadItem> items;
  GoneRows gone;
};

// The current UTC time in Qt's ISO form, written as indexed_at and as scanned_at.
std::string NowText() {
  return QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
}

// Registers the root the first time it is seen and returns its id either way. The select finds the
// row whether it was just inserted or already there, matching by path bytes.
std::int64_t RootId(Database& db, const fs::path& root) {
  const std::string bytes = PathString(root);
  Statement insert(db, "INSERT OR IGNORE INTO roots (path, path_bytes) VALUES (?1, ?2)");
  insert.Bind(1, PathText(bytes)).BindBlob(2, bytes).Run();
  Statement select(db, "SELECT id FROM roots WHERE path_bytes = ?1");
  select.BindBlob(1, bytes);
  select.Step();
  return select.Int(0);
}

// Marking a root unavailable also marks all of its records unavailable. Marking it available
// leaves its records as they are.
void MarkRoot(Database& db, std::int64_t root_id, bool available) {
  Statement root(db, "UPDATE roots SET available = ?2 WHERE id = ?1");
  root.Bind(1, root_id).Bind(2, std::int64_t{available}).Run();
  if (available) return;
  Statement rows(db, "UPDATE records SET available = 0 WHERE root_id = ?1");
  rows.Bind(1, root_id).Run();
}

// Keyed by the relative path bytes, so found files are matched to rows through the same
// RelativeBytes form.
std::map<std::string, KnownRow> KnownRows(Database& db, std::int64_t root_id) {
  std::map<std::string, KnownRow> rows;
  Statement select(db,
                   "SELECT relative_bytes, id, size, modified_ns, hash, available FROM records "
                   "WHERE root_id = ?1");
  select.Bind(1, root_id);
  while (select.Step()) {
    rows[select.Blob(0)] = {select.Int(1), select.Int(2), select.Int(3),
                            std::bit_cast<std::uint64_t>(select.Int(4)), select.Int(5) != 0};
  }
  return rows;
}

// Replaces the root's whole unsearchable list, so a folder that has become searchable drops out.
void KeepUnsearchable(Database& db, std::int64_t root_id, const std::vector<FoundFile>& found) {
  Statement clear(db, "DELETE FROM unsearchable WHERE root_id = ?1");
  clear.Bind(1, root_id).Run();
  Statement insert(db,
                   "INSERT INTO unsearchable (root_id, relative_path, relative_bytes, reason) "
                   "VALUES (?1, ?2, ?3, ?4)");
  for (const FoundFile& file : found) {
    if (!file.unsearchable) continue;
    insert.Bind(1, root_id)
        .Bind(2, RelativeText(file.relative))
        .BindBlob(3, RelativeBytes(file.relative))
        .Bind(4, *file.unsearchable)
        .Run();
  }
}

// Whether a row's path lies in a folder that could not be searched (the root itself: ".").
bool BelowUnsearchable(const std::string& relative, const std::vector<FoundFile>& found) {
  for (const FoundFile& file : found) {
    if (!file.unsearchable) continue;
    const std::string folder = RelativeBytes(file.relative);
    // The added slash keeps folder a from claiming a row under ab/. A "." entry means the root
    // itself could not be searched, so every row counts.
    if (folder == "." || relative.starts_with(folder + "/")) return true;
  }
  return false;
}

// Nanoseconds since the file clock's epoch. The caller tests error before trusting the value.
std::int64_t ModifiedNs(const fs::path& file, std::error_code& error) {
  const auto time = fs::last_write_time(file, error);
  return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
}

// Compares what a root holds with its rows: the records to read, the rows to keep as they are,
// those to mark unavailable and those gone.
void PlanRoot(Database& db, const fs::path& root, std::int64_t root_id,
              const std::vector<FoundFile>& found, Plan& plan, IndexSummary& summary) {
  std::map<std::string, KnownRow> known = KnownRows(db, root_id);
  Statement available(db, "UPDATE records SET available = ?2 WHERE id = ?1");
  for (const FoundFile& file : found) {
    if (file.unsearchable) {
      summary.unsearchable.push_back(PathText(PathString(root / file.relative)) + ": " +
                                     *file.unsearchable);
      continue;
    }
    ReadItem item{root, {root_id, file.relative}};
    std::error_code error;
    const fs::path path = root / file.relative;
    item.stamp.size = static_cast<std::int64_t>(fs::file_size(path, error));
    // A size that cannot be read counts as 0.
    if (error) item.stamp.size = 0;
    item.stamp.modified_ns = ModifiedNs(path, error);
    const auto row = known.find(RelativeBytes(file.relative));
    if (row != known.end()) {
      item.has_row = true;
      // A file counts as unchanged only when its time was read and both size and time equal the
      // row's. It is then not read at all.
      const bool same = !error && row->second.size == item.stamp.size &&
                        row->second.modified_ns == item.stamp.modified_ns;
      // An unchanged file whose row is marked unavailable, e.g. after its root could not be
      // reached, is made available again without being read.
      if (same && !row->second.available) available.Bind(1, row->second.id).Bind(2, 1).Run();
      // Erasing each matched row leaves in known only the rows whose file was not found.
      known.erase(row);
      if (same) {
        ++summary.unchanged;
        continue;
      }
    }
    plan.items.push_back(std::move(item));
  }
  // Among the rows left over, those under an unsearchable folder are only marked unavailable,
  // since their file may still exist. The others become candidates for a takeover or a removal.
  for (const auto& [relative, row] : known) {
    if (BelowUnsearchable(relative, found)) {
      available.Bind(1, row.id).Bind(2, 0).Run();
    } else {
      // Several gone rows can share a key; a later find takes one of them.
      plan.gone.emplace(std::pair{row.hash, row.size}, GoneRow{row.id, root_id, relative});
    }
  }
  KeepUnsearchable(db, root_id, found);
}

// The facts of a file that is no record to read (a folder, a FIFO, ...), or nothing.
std::optional<RecordFacts> NotReadable(const fs::path& file) {
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  RecordFacts facts;
  if (error) {
    facts.message = "无法读取文件（" + FileProblemChinese(error) + "）";
    return facts;
  }
  if (const std::optional<std::string> problem = NotRegularChinese(status.type())) {
    facts.message = *problem;
    return facts;
  }
  return std::nullopt;
}

// Shared by every worker thread. next_ hands out item indices atomically; mutex_ guards the
// transaction, the summary, written_, the gone map and every database write.
class Run {
 public:
  Run(Database& db, const IndexTools& tools, Plan& plan, IndexSummary& summary)
      : db_(db), tools_(tools), plan_(plan), summary_(summary), by_{tools.indexed_by, NowText()} {}

  void Work() {
    // Each worker claims the next unclaimed index until the items run out or stop is set. An item
    // already claimed is finished.
    for (std::size_t i; !Stopped() && (i = next_.fetch_add(1)) < plan_.items.size();) {
      Read(plan_.items[i]);
    }
  }

  void Finish() {
    const std::lock_guard lock(mutex_);
    // Commits whatever the last batch holds, which is fewer than kRowsPerCommit rows.
    if (transaction_) transaction_->Commit();
    transaction_.reset();
  }

 private:
  bool Stopped() const { return tools_.stop && tools_.stop->load(); }

  // Hashing and loading run outside the lock, so workers overlap; only the database write is
  // serialised. A file that cannot be hashed still gets a row, with loaded false and the problem
  // as its message.
  void Read(ReadItem& item) {
    const fs::path path = item.root / item.stamp.relative;
    std::optional<RecordFacts> facts = NotReadable(path);
    if (!facts) {
      const ContentHash content = HashFile(path);
      item.stamp.hash = content.hash;
      if (content.problem) {
        facts = RecordFacts{};
        facts->message = *content.problem;
      } else if (!item.has_row && TakeOverGoneRow(item.stamp)) {
        return;
      }
    }
    if (!facts) facts = ReadRecordFacts(PathString(path));
    const std::lock_guard lock(mutex_);
    BeginWrite();
    WriteRecordRow(db_, item.stamp, *facts, by_);
    ++summary_.read;
    if (!facts->loaded) ++summary_.failed;
    Written(item.stamp);
  }

  // The gone entry is erased even when the update changed nothing, so it is neither offered again
  // nor deleted at the end. The caller then reads the file as a new record.
  bool TakeOverGoneRow(const FileStamp& stamp) {
    const std::lock_guard lock(mutex_);
    const auto gone = plan_.gone.find({stamp.hash, stamp.size});
    if (gone == plan_.gone.end()) return false;
    BeginWrite();
    const bool moved = MoveRecordRow(db_, gone->second.id, stamp);
    plan_.gone.erase(gone);
    if (!moved) return false;
    ++summary_.moved;
    Written(stamp);
    return true;
  }

  // The transaction opens lazily, so a run with nothing to write never opens one.
  void BeginWrite() {
    if (!transaction_) transaction_.emplace(db_);
  }

  // Under the lock: counts the row, commits every kRowsPerCommit, tells the progress.
  void Written(const FileStamp& stamp) {
    // The 64th, 128th, and so on, write commits; the next write opens a fresh transaction.
    // Takeovers count here too, against a total of planned items.
    if (++written_ % kRowsPerCommit == 0) {
      transaction_->Commit();
      transaction_.reset();
    }
    if (tools_.progress)
      tools_.progress(written_, plan_.items.size(), RelativeText(stamp.relative));
  }

  Database& db_;
  const IndexTools& tools_;
  Plan& plan_;
  IndexSummary& summary_;
  const IndexedBy by_;
  std::mutex mutex_;
  std::optional<WriteTransaction> transaction_;
  std::size_t written_ = 0;
  std::atomic<std::size_t> next_{0};
};

// Only gone rows that no new file took over remain here. Changes() gives 0 where the row was moved
// or deleted meanwhile, so removed counts only the rows actually deleted.
void RemoveGoneRows(Database& db, const GoneRows& gone, IndexSummary& summary) {
  // Only where the row is still at the place where its file was not found.
  Statement remove(db,
                   "DELETE FROM records WHERE id = ?1 AND root_id = ?2 AND relative_bytes = ?3");
  for (const auto& [key, row] : gone) {
    remove.Bind(1, row.id).Bind(2, row.root_id).BindBlob(3, row.relative_bytes).Run();
    summary.removed += static_cast<std::size_t>(db.Changes());
  }
}

}  // namespace

IndexSummary IndexRoots(Database& db, const std::vector<fs::path>& roots, const IndexTools& tools) {
  IndexSummary summary;
  Plan plan;
  // The roots are searched before the catalogue is locked: a search of a network drive may take
  // long, and another indexer may write meanwhile.
  std::vector<std::optional<std::vector<FoundFile>>> found;
  for (const fs::path& root : roots) {
    std::error_code error;
    // A root that is not a directory, or whose check fails, is not searched and is marked
    // unreachable below.
    found.push_back(fs::is_directory(root, error) ? std::optional(tools.find(root)) : std::nullopt);
  }
  std::vector<std::int64_t> searched;
  {
    WriteTransaction transaction(db);
    for (std::size_t i = 0; i < roots.size(); ++i) {
      const std::int64_t root_id = RootId(db, roots[i]);
      if (!found[i]) {
        MarkRoot(db, root_id, false);
        summary.unavailable_roots.push_back(PathText(PathString(roots[i])));
        continue;
      }
      PlanRoot(db, roots[i], root_id, *found[i], plan, summary);
      searched.push_back(root_id);
    }
    transaction.Commit();
  }

  Run run(db, tools, plan, summary);
  // At least one worker even for an empty plan, and never more workers than items.
  tools.run(std::max<std::size_t>(1, std::min(tools.workers, plan.items.size())),
            [&run] { run.Work(); });
  run.Finish();
  summary.stopped = tools.stop && tools.stop->load();
  // A stopped run skips the removal and the stamps: some gone rows may belong to files that were
  // never reached for a takeover.
  if (summary.stopped) return summary;

  WriteTransaction transaction(db);
  RemoveGoneRows(db, plan.gone, summary);
  // A root searched again becomes available, undoing an earlier MarkRoot with false.
  Statement scanned(db, "UPDATE roots SET available = 1, scanned_at = ?2 WHERE id = ?1");
  for (const std::int64_t root_id : searched) scanned.Bind(1, root_id).Bind(2, NowText()).Run();
  transaction.Commit();
  return summary;
}

}  // namespace qta::catalogue
