/*
 * Tests the main form's command handlers against a Viewer built over a FakeShell, which records
 * messages, dialog captions, opened files and close requests instead of acting on the desktop.
 * Each fixture test starts from a fresh shell and viewer, sets some state, calls one handler, and
 * checks both the viewer's fields and what the shell recorded. The checks cover creation and
 * reset, clearing, closing, the notes panel, and where the help document is looked for and what is
 * said when it cannot be opened.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/form/dialog_filter.h"
#include "app/form/form_commands.h"
#include "record/load_note.h"
#include "support/fake_shell.h"
#include "support/scratch_dir.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

class FormCommands : public ::testing::Test {
 protected:
  // Declared before viewer so the shell is built first and destroyed last, since the viewer is
  // constructed over it.
  test::FakeShell shell;
  Viewer viewer{shell};
};

// A separator is added only when the path lacks one, so a root path stays a single "/".
TEST(AppDir, EndsWithOneSeparator) {
  EXPECT_EQ(AppDirOf("/opt/qta/bin"), "/opt/qta/bin/");
  EXPECT_EQ(AppDirOf("/opt/qta/bin/"), "/opt/qta/bin/");
  EXPECT_EQ(AppDirOf("/"), "/");
}

// Each "description|pattern" pair becomes one entry joined by ";;". A description that already
// shows its pattern is kept as it is, one without it gets " (patterns)" with ';' turned into
// spaces, and a lone description passes through unchanged.
TEST(QtFileFilter, TurnsDescriptionPatternPairsIntoQtsSyntax) {
  EXPECT_EQ(QtFileFilter("记录文件(*.QTA)|*.QTA|全部类型(*.*)|*.*"),
            "记录文件(*.QTA);;全部类型(*.*)");
  EXPECT_EQ(QtFileFilter("Records|*.QTA;*.qta"), "Records (*.QTA *.qta)");
  EXPECT_EQ(QtFileFilter("Records"), "Records");
}

// FormCreate stores the normalised directory, puts the memo and caption back to their reset text,
// and copies the computed label places onto the viewer's controls; that is why
// StageLabelPlacesOf(viewer) must equal g.labels.
TEST_F(FormCommands, FormCreateLaysOutStoresTheDirectoryAndResets) {
  FormGeometry g;
  g.client_width = kDesignedClientWidth;
  FormCreate(viewer, g, "/opt/qta/bin");
  EXPECT_EQ(viewer.App_Dir, "/opt/qta/bin/");
  EXPECT_EQ(viewer.Memo.lines, std::vector<std::string>{"时效小结："});
  EXPECT_EQ(viewer.Caption, "QTA-50 时效文件查看器");
  EXPECT_EQ(g.Panel_L.width, 333);
  EXPECT_EQ(g.Panel_RTop.height, 202);
  EXPECT_EQ(StageLabelPlacesOf(viewer), g.labels);
  EXPECT_EQ(viewer.SpeedButton_Left.left, 50);
  EXPECT_EQ(viewer.SpeedButton_Reft.top, 177);
  EXPECT_EQ(viewer.Label_Time.top, 51);
  EXPECT_FALSE(viewer.Label_Sv.visible);
}

// Memo, notes, panel, timer, caption and chart series are all dirtied first, so Button3Click has
// to restore every one of them, and it must do so without showing any message.
TEST_F(FormCommands, ClearReturnsToTheResetLook) {
  viewer.Memo.Append("构件名称：焊接支架");
  AddNote(viewer, {LoadNote::Kind::SweepLine, 7});
  viewer.Panel_Notes.visible = true;
  viewer.Move_Ready = 1;
  viewer.Time_Move.enabled = true;
  viewer.Caption = "QTA-50 时效文件查看器 /tmp/a.QTA";
  viewer.Series1.Add(2000, 1);
  Button3Click(viewer);
  EXPECT_EQ(viewer.Memo.lines, std::vector<std::string>{"时效小结："});
  EXPECT_TRUE(viewer.Memo_Notes.lines.empty());
  EXPECT_FALSE(viewer.Image_Notes.visible);
  EXPECT_FALSE(viewer.Panel_Notes.visible);
  EXPECT_EQ(viewer.Move_Ready, 0);
  EXPECT_FALSE(viewer.Time_Move.enabled);
  EXPECT_EQ(viewer.Caption, "QTA-50 时效文件查看器");
  EXPECT_EQ(viewer.Series1.Count(), 0);
  EXPECT_TRUE(shell.messages.empty());
}

TEST_F(FormCommands, CloseAsksTheDesktopToCloseTheWindow) {
  Button5Click(viewer);
  EXPECT_EQ(shell.close_calls, 1);
}

TEST_F(FormCommands, NotesPanelOpensAtFullWidthAndCloses) {
  AddNote(viewer, {LoadNote::Kind::SweepLine, 7});
  Image_NotesClick(viewer);
  EXPECT_TRUE(viewer.Panel_Notes.visible);
  Image_NotesClick(viewer);
  EXPECT_FALSE(viewer.Panel_Notes.visible);

  // Button6Click hides only the panel: the note text and the indicator image survive, so the panel
  // can be shown again.
  Image_NotesClick(viewer);
  Button6Click(viewer);
  EXPECT_FALSE(viewer.Panel_Notes.visible);
  EXPECT_TRUE(viewer.Image_Notes.visible);  // the notes and the indicator stay
  EXPECT_EQ(viewer.Memo_Notes.lines, std::vector<std::string>{"第7行（扫频数据）错误----忽略处理"});

  viewer.Panel_Notes.width = 90;
  Image_NotesClick(viewer);
  EXPECT_TRUE(viewer.Panel_Notes.visible);
  EXPECT_EQ(viewer.Panel_Notes.width, 240);  // set again at every showing
}

TEST_F(FormCommands, HelpOpensTheDocumentInTheProgramsDirectoryOrSaysWhyNot) {
  const test::ScratchDir dir;
  viewer.App_Dir = AppDirOf(dir.Path().string());
  const std::string help = viewer.App_Dir + "Hint_Help50.pdf";
  struct Case {
    bool present;
    bool opens;
    std::vector<std::string> opened;
    std::vector<std::string> messages;
  };
  // Cases, in order: the document is found and opens; it is found but no reader opens it; it is
  // missing. In every case a message names the full path.
  const Case cases[] = {
      {true, true, {help}, {}},
      {true, false, {help}, {"未找到可打开帮助文档的PDF阅读程序，帮助文档在：" + help}},
      {false, true, {}, {"未找到帮助文档：" + help}},
  };
  for (const Case& c : cases) {
    // The file is removed first so that a file left by an earlier case cannot leak into a
    // "missing" case.
    std::filesystem::remove(help);
    if (c.present) std::ofstream(help) << "%PDF-1.4";
    shell.opened.clear();
    shell.messages.clear();
    shell.captions.clear();
    shell.open_succeeds = c.opens;
    Button4Click(viewer);
    EXPECT_EQ(shell.opened, c.opened);
    EXPECT_EQ(shell.messages, c.messages);
    // Each message is shown with the caption "通知 ", trailing space included, and exactly one
    // caption is recorded per message.
    EXPECT_EQ(shell.captions, std::vector<std::string>(c.messages.size(), "通知 "));
  }
}

// An installed program finds the guide in its data folder (bin/../share/qta-viewer/); one beside
// the program, as in a build tree or on Windows, comes first.
TEST_F(FormCommands, HelpFindsTheInstalledGuideInTheDataFolderBesideTheBinFolder) {
  const test::ScratchDir dir;
  std::filesystem::create_directories(dir.Path() / "bin");
  std::filesystem::create_directories(dir.Path() / "share" / "qta-viewer");
  viewer.App_Dir = AppDirOf((dir.Path() / "bin").string());
  const std::string installed = (dir.Path() / "share" / "qta-viewer" / "Hint_Help50.pdf").string();
  std::ofstream(installed) << "%PDF-1.4";
  Button4Click(viewer);
  EXPECT_EQ(shell.opened, std::vector<std::string>{installed});

  // Once a copy exists beside the program as well, that copy is opened instead of the installed
  // one.
  const std::string beside = viewer.App_Dir + "Hint_Help50.pdf";
  std::ofstream(beside) << "%PDF-1.4";
  shell.opened.clear();
  Button4Click(viewer);
  EXPECT_EQ(shell.opened, std::vector<std::string>{beside});
}

}  // namespace
}  // namespace qta
