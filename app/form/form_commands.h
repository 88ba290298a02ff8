#pragma once

#include <string>
#include <string_view>

#include "app/form/layout.h"

namespace qta {

struct Viewer;

// The help document, looked for in the program's own directory and, for a program installed in a
// system's bin folder, in the program's data folder beside it (kInstalledHelpDir).
inline constexpr char kHelpDocument[] = "Hint_Help50.pdf";
inline constexpr char kInstalledHelpDir[] = "../share/qta-viewer/";
// What the operator is told, followed by the help document's path, when it is missing or no
// program of the desktop opens it.
inline constexpr char kHelpMissing[] = "未找到帮助文档：";
inline constexpr char kHelpNotOpened[] = "未找到可打开帮助文档的PDF阅读程序，帮助文档在：";

// The program's directory with a path separator at its end: the directory itself when it already
// ends with one, else the directory followed by "/".
std::string AppDirOf(std::string_view program_dir);

// Where Help finds its document: in App_Dir, else in the data folder of an installed program;
// the path in App_Dir when it is in neither.
std::string HelpDocumentPath(const Viewer& viewer);

// The window's creation: the panes' creation rule, App_Dir, ResetView, then the labels' creation
// rule, whose places go to the labels of Chart_Work_0.
void FormCreate(Viewer& viewer, FormGeometry& geometry, std::string_view program_dir);

// The label places of Chart_Work_0 as the viewer holds them, and back.
StageLabelPlaces StageLabelPlacesOf(const Viewer& viewer);
void SetStageLabelPlaces(Viewer& viewer, const StageLabelPlaces& places);

// Clear: the reset look and nothing else.
void Button3Click(Viewer& viewer);
// Close: closes the main window, which ends the program.
void Button5Click(Viewer& viewer);
// The notes indicator: shows the notes panel, docked right at its full width, or hides it.
void Image_NotesClick(Viewer& viewer);
// The notes panel's close button: hides the panel; the notes and the indicator stay.
void Button6Click(Viewer& viewer);
// Help: asks the desktop to open the help document (HelpDocumentPath). A missing
// document, or a desktop without a program for it, is told in a message box with the path: the
// desktop itself stays silent about both.
void Button4Click(Viewer& viewer);

}  // namespace qta
