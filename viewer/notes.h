#pragma once

#include <string>

#include "viewer/viewer.h"

namespace qta {

// A note: the indicator becomes visible, then the text is appended as the last line of the notes.
inline void AddNote(Viewer& viewer, std::string text) {
  viewer.Image_Notes.visible = true;
  viewer.Memo_Notes.Append(std::move(text));
}

}  // namespace qta
