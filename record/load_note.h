#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qta {

struct Viewer;

// A faulty line that does not stop the load: its kind, the record line (counted from 0, -1 for
// the header's defaults, which name no line) and, for a stage line, the column of its pair.
struct LoadNote {
  enum class Kind {
    EndSpeed,     // the header's end speed, set to 8000
    StartSpeed,   // the header's start speed, set to 2000
    StageCount,   // the header's stage count, set to 0
    SweepLine,    // a line of the pre-aging sweep, skipped with its pair
    RescanLine,   // a line of the re-scan, skipped with its pair
    StageLine,    // a line of a stage's block, skipped with its pair
    SummaryLine,  // a resonance line of the summary section
    LongLine,     // a free-text line of the summary section, shown shortened
  };
  Kind kind = Kind::SweepLine;
  std::int64_t line = -1;
  int column = 0;  // 0 the time line of a stage's pair, 1 its acceleration line
};

// A free-text line is shown and written up to this many characters, the rest replaced by "……".
inline constexpr std::size_t kShownCharacters = 1000;

// The notes listed in full; the rest are counted and told by one closing note.
inline constexpr std::size_t kListedNotes = 1000;

// The note's line in the error notes.
std::string NoteText(const LoadNote& note);
// The closing note of `count` notes not listed.
std::string UnlistedNotesText(std::int64_t count);

// A note: the indicator becomes visible, then the text is appended as the last line of the notes
// while fewer than kListedNotes are listed; any further note is only counted.
void AddNote(Viewer& viewer, const LoadNote& note);
// Ends the notes of a load: the closing note, when some were not listed.
void CloseNotes(Viewer& viewer);

}  // namespace qta
