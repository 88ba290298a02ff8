#pragma once

namespace qta {

struct Viewer;

// The numeric test: reads Check_Text and sets Check_Ok to 1 when it reads as a real and that real
// rounds, to 0 otherwise.
void CheckNumber(Viewer& viewer);

}  // namespace qta
