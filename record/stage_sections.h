#pragma once

#include <cstddef>

namespace qta {

class RecordText;
struct Viewer;

// Reads the stage sections from line p on: turns the header's stage count into Stage_Count
// (the stages plus one), stores each stage's block in Work_Data with its bounds in Stage_Span,
// notes faulty lines and leaves p where the last stage's reading stopped. A stage without a
// block of its own (no end marker, or none read for a negative count) gets an empty block at
// the current Work_Pos. Throws LoadError for a missing start marker, more than five stages or
// more values than Work_Data holds; nothing is written past either store.
void ReadStageSections(Viewer& viewer, const RecordText& text, std::size_t& p);

}  // namespace qta
