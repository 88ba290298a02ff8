/*
 * Writes a record's facts as one records row plus one stages row per stage, and moves an existing
 * row to a new place. Each relative path is stored twice: as generic bytes, which is the form rows
 * are matched by, and as display text. The unsigned hash is stored bit for bit in a signed integer
 * column.
 */
#include "catalogue/record_rows.h"

#include <bit>

#include "catalogue/sqlite_handle.h"
#include "system/path_text.h"

namespace qta::catalogue {
namespace {

// A boolean goes to SQLite as 1 or 0, and an unknown value as NULL.
std::optional<std::int64_t> Flag(const std::optional<bool>& value) {
  if (!value) return std::nullopt;
  return *value ? 1 : 0;
}

}  // namespace

// generic_string uses / as the separator on every system, so one relative path gives the same
// bytes however it was found.
std::string RelativeBytes(const std::filesystem::path& relative) {
  return relative.generic_string();
}

std::string RelativeText(const std::filesystem::path& relative) {
  return PathText(relative.generic_string());
}

// A rewrite is a delete followed by an insert, so the row gets a new id and its stages are
// inserted under that id. The available column is not bound here.
void WriteRecordRow(Database& db, const FileStamp& stamp, const RecordFacts& facts,
                    const IndexedBy& by) {
  Statement remove(db, "DELETE FROM records WHERE root_id = ?1 AND relative_bytes = ?2");
  remove.Bind(1, stamp.root_id).BindBlob(2, RelativeBytes(stamp.relative)).Run();
  Statement insert(db, R"(
INSERT INTO records (root_id, relative_path, relative_bytes, size, modified_ns, hash, loaded,
  message, faulty_lines, component, sweep_from_rpm, sweep_to_rpm, completion_time,
  completion_date, stage_count, total_aging_min, resonance_before_rpm, peak_before_g,
  resonance_after_rpm, peak_after_g, shift_rpm, acceleration_change_g, bandwidth_before_rpm,
  bandwidth_after_rpm, item_a, item_b, item_c, item_d, item_e, item_f, achieved, indexed_at,
  indexed_by)
VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19,
  ?20, ?21, ?22, ?23, ?24, ?25, ?26, ?27, ?28, ?29, ?30, ?31, ?32, ?33))");
  insert.Bind(1, stamp.root_id)
      .Bind(2, RelativeText(stamp.relative))
      .BindBlob(3, RelativeBytes(stamp.relative))
      .Bind(4, stamp.size)
      .Bind(5, stamp.modified_ns)
      .Bind(6, std::bit_cast<std::int64_t>(stamp.hash))
      .Bind(7, std::int64_t{facts.loaded ? 1 : 0})
      .Bind(8, facts.message)
      .Bind(9, facts.faulty_lines)
      .Bind(10, facts.component)
      .Bind(11, facts.sweep_from_rpm)
      .Bind(12, facts.sweep_to_rpm)
      .Bind(13, facts.completion_time)
      .Bind(15, facts.stage_count)
      .Bind(16, facts.total_aging_min)
      .Bind(17, facts.resonance_before_rpm)
      .Bind(18, facts.peak_before_g)
      .Bind(19, facts.resonance_after_rpm)
      .Bind(20, facts.peak_after_g)
      .Bind(21, facts.shift_rpm)
      .Bind(22, facts.acceleration_change_g)
      .Bind(23, facts.bandwidth_before_rpm)
      .Bind(24, facts.bandwidth_after_rpm)
      .Bind(31, Flag(facts.achieved))
      .Bind(32, by.at)
      .Bind(33, by.program);
  // Parameter 14 is bound apart because the date is optional; with no date it becomes NULL, which
  // both date filters of the query exclude.
  if (facts.completion_date) {
    insert.Bind(14, *facts.completion_date);
  } else {
    insert.BindNull(14);
  }
  // Items a to f go to parameters 25 to 30.
  for (int item = 0; item < 6; ++item) {
    insert.Bind(25 + item, Flag(facts.items[static_cast<std::size_t>(item)]));
  }
  insert.Run();
  // Read right after the insert, so the stages attach to this row.
  const std::int64_t id = db.LastInsertId();
  Statement stage(db,
                  "INSERT INTO stages (record_id, number, speed_rpm, time_min) VALUES (?1, "
                  "?2, ?3, ?4)");
  for (std::size_t k = 0; k < facts.stages.size(); ++k) {
    stage.Bind(1, id)
        .Bind(2, static_cast<std::int64_t>(k + 1))
        .Bind(3, std::optional<double>(facts.stages[k].speed_rpm))
        .Bind(4, std::optional<double>(facts.stages[k].time_min))
        .Run();
  }
}

// First deletes any other row already at the target path, so the moved row does not sit beside it.
// The row keeps its id, hash, size and facts; only its place, time and availability change.
// Returns false when no row with that id exists any more.
bool MoveRecordRow(Database& db, std::int64_t id, const FileStamp& stamp) {
  Statement remove(db,
                   "DELETE FROM records WHERE root_id = ?1 AND relative_bytes = ?2 AND id <> ?3");
  remove.Bind(1, stamp.root_id).BindBlob(2, RelativeBytes(stamp.relative)).Bind(3, id).Run();
  Statement move(db, R"(
UPDATE records SET root_id = ?2, relative_path = ?3, relative_bytes = ?4, modified_ns = ?5,
  available = 1
WHERE id = ?1)");
  move.Bind(1, id)
      .Bind(2, stamp.root_id)
      .Bind(3, RelativeText(stamp.relative))
      .BindBlob(4, RelativeBytes(stamp.relative))
      .Bind(5, stamp.modified_ns)
      .Run();
  return db.Changes() > 0;
}

}  // namespace qta::catalogue
