#pragma once

#include <optional>
#include <string>

#include "viewer/controls.h"

namespace qta {

struct Chart;

// A text's width and height in pixels.
struct TextExtent {
  int width = 0;
  int height = 0;
};

// A check box beneath a save dialog's file list: its text and whether it is ticked, first as
// offered, then as the operator left it.
struct SaveDialogOption {
  std::string text;
  bool checked = false;
};

// What the core asks of the desktop: dialogs, message boxes, the window's alignment, opening a
// document with the desktop's program and the picture of a chart. The Qt window implements it;
// qta-cli and the tests fake it.
class Shell {
 public:
  virtual ~Shell() = default;

  // OpenDialog1: the chosen file's absolute path as the file system's bytes (UTF-8 for most
  // names), or nothing when cancelled.
  virtual std::optional<std::string> ShowOpenDialog(const std::string& filter) = 0;
  // A modal message box owned by the main window: warning icon, one OK button. Returns when
  // the operator has dismissed it.
  virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
  // The save dialog: the path (UTF-8) the operator chose for a new file, offered first as
  // `default_name`, or nothing when cancelled. It does not ask about replacing a file itself.
  virtual std::optional<std::string> ShowSaveDialog(const std::string& filter,
                                                    const std::string& default_name) = 0;
  // The save dialog with `option` beneath its file list. Where a desktop has no such dialog, the
  // plain one, and the option stays as offered.
  virtual std::optional<std::string> ShowSaveDialogWithOption(const std::string& filter,
                                                              const std::string& default_name,
                                                              SaveDialogOption& /*option*/) {
    return ShowSaveDialog(filter, default_name);
  }
  // A modal question owned by the main window with Yes and No buttons: whether the operator
  // answered Yes.
  virtual bool Ask(const std::string& text, const std::string& caption) = 0;
  // Aligns the main window to fill the screen's work area.
  virtual void FillWorkArea() = 0;
  // Opens a file with the program the desktop associates with it; false when that failed.
  virtual bool OpenWithDesktop(const std::string& path) = 0;
  // The chart's picture as PNG bytes: the chart drawn at its current size on a white background,
  // without the controls over it and without the pointer's readout, `scale` picture pixels to
  // each of its pixels (texts and lines as many times larger, so that it looks the same, only
  // sharper).
  virtual std::string ChartPicture(const Chart& chart, int scale) = 0;
  // The hourglass cursor on the report button, on or off.
  virtual void SetBusyCursor(bool busy) = 0;
  // Closes the main window, which ends the program.
  virtual void CloseWindow() = 0;
  // A file was saved where the operator chose (`path`): a front end with a status line says so
  // there. By default nothing.
  virtual void TellSaved(const std::string& /*path*/) {}
  // The extent of `text` drawn as a label in `font`. By default an estimate from the character
  // height, for front ends that draw no labels: each character 0.6 of it wide, lines a third of
  // it apart.
  virtual TextExtent MeasureText(const std::string& text, const Font& font) const {
    int characters = 0;
    for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return {characters * (font.height * 3 + 4) / 5, font.height + (font.height + 2) / 3};
  }
};

}  // namespace qta
