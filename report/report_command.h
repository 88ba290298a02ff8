#pragma once

namespace qta {

struct Viewer;

// The report command (click on Button2): writes the report of the loaded record as a new
// document and opens it with the desktop's word processor.
void Button2Click(Viewer& viewer);

}  // namespace qta
