/*
 * Collects notes on faulty lines that do not stop a load. NoteText renders each kind in Chinese.
 * AddNote counts skipped lines and keeps the first few with their record line, then lists notes in
 * Memo_Notes up to kListedNotes and counts the rest. CloseNotes, called at the end of a load, adds
 * one line telling how many were not listed.
 */
#include "record/load_note.h"

#include "numbers/numbers.h"
#include "viewer/viewer.h"

namespace qta {

std::string NoteText(const LoadNote& note) {
  // The line prefix is built for every kind, though the header kinds do not use it.
  const std::string line = "第" + IntText(note.line) + "行";
  switch (note.kind) {
    case LoadNote::Kind::EndSpeed:
      return "终止转速错误----已置为8000";
    case LoadNote::Kind::StartSpeed:
      return "起始转速错误----已置为2000";
    case LoadNote::Kind::StageCount:
      return "时效阶数数据错误----已置为0";
    case LoadNote::Kind::SweepLine:
      return line + "（扫频数据）错误----忽略处理";
    case LoadNote::Kind::RescanLine:
      return line + "（复扫数据）错误----忽略处理";
    case LoadNote::Kind::StageLine:
      return line + "（时效数据" + IntText(note.column) + "）错误----忽略处理";
    case LoadNote::Kind::LongLine:
      return line + "（小结数据）过长----只显示前" + IntText(kShownCharacters) + "个字符";
    case LoadNote::Kind::SummaryLine:
      break;
  }
  return line + "错误（小结数据）----忽略处理";
}

std::string UnlistedNotesText(std::int64_t count) {
  return "……另有 " + IntText(count) + " 行错误未列出";
}

namespace {

// The record line a note is about: the header's defaults name theirs by their kind.
std::int64_t RecordLineOf(const LoadNote& note) {
  switch (note.kind) {
    case LoadNote::Kind::StartSpeed:
      return 0;
    case LoadNote::Kind::EndSpeed:
      return 1;
    case LoadNote::Kind::StageCount:
      return 2;
    default:
      return note.line;
  }
}

}  // namespace

void AddNote(Viewer& viewer, const LoadNote& note) {
  viewer.Image_Notes.visible = true;
  // A long line is still read, only shortened, so it does not count as an ignored line.
  if (note.kind != LoadNote::Kind::LongLine) {
    ++viewer.Lines_Ignored;
    if (viewer.Lines_Ignored_First.size() < kListedIgnoredLines) {
      viewer.Lines_Ignored_First.push_back({RecordLineOf(note), NoteText(note)});
    }
  }
  // With kListedNotes 1000, the 1001st note and any after it only raise Notes_Unlisted.
  if (viewer.Memo_Notes.lines.size() < kListedNotes) {
    viewer.Memo_Notes.Append(NoteText(note));
  } else {
    ++viewer.Notes_Unlisted;
  }
}

void CloseNotes(Viewer& viewer) {
  // Nothing is added when every note was listed.
  if (viewer.Notes_Unlisted > 0) viewer.Memo_Notes.Append(UnlistedNotesText(viewer.Notes_Unlisted));
}

}  // namespace qta
