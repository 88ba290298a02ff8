/*
 * Carries out the window's commands on a Viewer: its creation, the label places of Chart_Work_0
 * read from and written back to the viewer, the buttons that clear, close and show or hide the
 * notes, and finding and opening the help document through the viewer's shell.
 */
#include "app/form/form_commands.h"

#include <filesystem>
#include <system_error>

#include "system/native_path.h"
#include "viewer/reset.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

void SetPlace(Control& control, Place place) {
  control.left = place.left;
  control.top = place.top;
}

Place PlaceOf(const Control& control) { return {control.left, control.top}; }

}  // namespace

std::string AppDirOf(std::string_view program_dir) {
  std::string dir(program_dir);
  // "bin" gives "bin/" and "bin/" stays, so App_Dir joins file names directly.
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

void FormCreate(Viewer& viewer, FormGeometry& geometry, std::string_view program_dir) {
  CreatePanes(geometry);
  viewer.App_Dir = AppDirOf(program_dir);
  ResetView(viewer);
  // The places are read after ResetView, so the creation rule works from those the reset gave, and
  // are written back after it.
  geometry.labels = StageLabelPlacesOf(viewer);
  PlaceLabelsAtCreation(geometry);
  SetStageLabelPlaces(viewer, geometry.labels);
}

StageLabelPlaces StageLabelPlacesOf(const Viewer& viewer) {
  return {PlaceOf(viewer.Label_Sv), PlaceOf(viewer.Label_Time), PlaceOf(viewer.Label_n),
          PlaceOf(viewer.SpeedButton_Left), PlaceOf(viewer.SpeedButton_Reft)};
}

void SetStageLabelPlaces(Viewer& viewer, const StageLabelPlaces& places) {
  SetPlace(viewer.Label_Sv, places.Label_Sv);
  SetPlace(viewer.Label_Time, places.Label_Time);
  SetPlace(viewer.Label_n, places.Label_n);
  SetPlace(viewer.SpeedButton_Left, places.SpeedButton_Left);
  SetPlace(viewer.SpeedButton_Reft, places.SpeedButton_Reft);
}

void Button3Click(Viewer& viewer) { ResetView(viewer); }

void Button5Click(Viewer& viewer) { viewer.shell.CloseWindow(); }

void Image_NotesClick(Viewer& viewer) {
  // Showing always restores the full width kNotesWidth; hiding leaves the width as it was.
  if (viewer.Panel_Notes.visible) {
    viewer.Panel_Notes.visible = false;
    return;
  }
  viewer.Panel_Notes.visible = true;
  viewer.Panel_Notes.width = kNotesWidth;
}

void Button6Click(Viewer& viewer) { viewer.Panel_Notes.visible = false; }

std::string HelpDocumentPath(const Viewer& viewer) {
  const std::string beside = viewer.App_Dir + kHelpDocument;
  const std::string installed = viewer.App_Dir + kInstalledHelpDir + kHelpDocument;
  std::error_code error;
  // A check that fails counts as no file, so the next place is tried.
  if (std::filesystem::is_regular_file(NativePath(beside), error)) return beside;
  if (std::filesystem::is_regular_file(NativePath(installed), error)) {
    // Only the installed path is normalized, so "/usr/bin/../share/qta-viewer/Hint_Help50.pdf" is
    // shown as "/usr/share/qta-viewer/Hint_Help50.pdf".
    return PathString(NativePath(installed).lexically_normal());
  }
  // Neither found: the path beside the program, which Button4Click then reports as missing.
  return beside;
}

void Button4Click(Viewer& viewer) {
  const std::string help = HelpDocumentPath(viewer);
  std::error_code error;
  // Checked again because HelpDocumentPath returns the path beside the program even when nothing
  // is there.
  if (!std::filesystem::is_regular_file(NativePath(help), error)) {
    viewer.shell.ShowMessage(kHelpMissing + help, kMessageCaption);
  } else if (!viewer.shell.OpenWithDesktop(help)) {
    viewer.shell.ShowMessage(kHelpNotOpened + help, kMessageCaption);
  }
}

}  // namespace qta
