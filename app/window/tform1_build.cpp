// Builds the window's controls: the toolbar, the panes with their splitters, the error-notes
// panel and the labels over Chart_Work_0.
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <type_traits>

#include "app/window/chart_widget.h"
#include "app/window/command_button.h"
#include "app/window/form_font.h"
#include "app/window/model_label.h"
#include "app/window/notes_indicator.h"
#include "app/window/split_button.h"
#include "app/window/splitter_bar.h"
#include "app/window/status_line.h"
#include "app/window/tform1.h"
#include "chart/render/chart_style.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

// Creates a raised, framed panel owned by `parent`. With clNone the panel keeps the palette it
// inherits and paints no background. Any other colour becomes its Window role, with auto-fill
// turned on so the frame actually paints that colour.
QFrame* NewPanel(const char* name, QWidget* parent, Color colour = clNone) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(kPanelBorder);
  if (colour != clNone) {
    QPalette colours = panel->palette();
    colours.setColor(QPalette::Window, ToQColor(colour, Qt::black));
    panel->setPalette(colours);
    panel->setAutoFillBackground(true);
  }
  return panel;
}

// Button defaults to QPushButton. The `if constexpr` is decided at compile time, so only
// CommandButton subclasses compile the SetHint call. Other buttons get the hint as a plain
// tooltip. `place` is an absolute geometry inside `parent`, because no layout manages these
// controls.
template <typename Button = QPushButton>
Button* NewButton(const char* name, const char* caption, const char* hint, QRect place,
                  QWidget* parent) {
  auto* button = new Button(QString::fromUtf8(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  if constexpr (std::is_base_of_v<CommandButton, Button>) {
    button->SetHint(QString::fromUtf8(hint));
  } else {
    button->setToolTip(QString::fromUtf8(hint));
  }
  button->setGeometry(place);
  return button;
}

SplitButton* NewSplitButton(const char* name, const char* caption, const char* hint,
                            const char* menu_hint, QRect place, QWidget* parent) {
  // The menu hint is set after NewButton has already given the button its own hint, so the button
  // carries both.
  auto* button = NewButton<SplitButton>(name, caption, hint, place, parent);
  button->SetMenuHint(QString::fromUtf8(menu_hint));
  return button;
}

// Wrapping at the widget's width means lines never need a horizontal scroll bar. The vertical bar
// stays on, so the text width, and with it the wrapping, does not change as text grows past one
// screen.
QPlainTextEdit* NewMemo(const char* name, QWidget* parent, const QFont& font) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(QString::fromLatin1(name));
  memo->setFont(font);
  memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setTabChangesFocus(true);  // Tab moves on to the next control
  return memo;
}

}  // namespace

// Toolbar controls sit at fixed x positions: four buttons 100 wide from 8 to 408, then a gap
// before 关闭 at 460. The notes indicator starts hidden at 608, and the evaluation button follows at
// 636.
void TForm1::BuildToolbar() {
  Panel2_ = NewPanel("Panel2", this, clPanelGrey);
  // The menus of 打开 and Word 报告 open from an arrow within the buttons' places.
  Button1_ = NewSplitButton("Button1", "打开", "打开查看时效记录", kRecentMenuHint, {8, 8, 100, 25},
                            Panel2_);
  Button2_ = NewSplitButton("Button2", "Word 报告", "形成Word格式报告", kReportMenuHint,
                            {108, 8, 100, 25}, Panel2_);
  Button3_ = NewButton("Button3", "清除", "清除数据", {208, 8, 100, 25}, Panel2_);
  Button4_ = NewButton("Button4", "帮助", "查看帮助", {308, 8, 100, 25}, Panel2_);
  Button5_ = NewButton("Button5", "关闭", "关闭本查看器", {460, 8, 100, 25}, Panel2_);
  Image_Notes_ = new NotesIndicator(Panel2_);
  Image_Notes_->setObjectName(QStringLiteral("Image_Notes"));
  Image_Notes_->setToolTip(QStringLiteral("擦看文件错误记录"));
  Image_Notes_->setGeometry(608, 10, 20, 20);
  Image_Notes_->hide();
  Button_Evaluation_ = NewButton<CommandButton>("Button_Evaluation", "效果评定",
                                                "按 JB/T 5926-2005 参数曲线观测法评定时效效果",
                                                {636, 8, 80, 25}, Panel2_);
  // No record is on view when the window is built, so the button starts refused with the same
  // reason RefusalOf gives. RefreshOutputEntries later recomputes it.
  Button_Evaluation_->SetCommandAvailable(false, QString::fromUtf8(kNoRecord));
  status_ = new StatusLine(Panel2_);
}

// Nests the panes: Panel_0_ holds the left side, Splitter1_ and the right side, and each side
// holds a top panel, a splitter and a bottom panel. Each chart widget is bound to the viewer's
// chart and mark panel of the same name. The panels must exist before the charts and the memo that
// are put into them.
void TForm1::BuildPanes() {
  Viewer& v = *viewer_;
  Panel_0_ = NewPanel("Panel_0", this);
  Panel_L_ = NewPanel("Panel_L", Panel_0_);
  Splitter1_ = new SplitterBar(Qt::Vertical, "Splitter1", Panel_0_);
  Panel_R_ = NewPanel("Panel_R", Panel_0_);
  Panel_LTop_ = NewPanel("Panel_LTop", Panel_L_);
  Splitter2_ = new SplitterBar(Qt::Horizontal, "Splitter2", Panel_L_);
  Panel_LBottom_ = NewPanel("Panel_LBottom", Panel_L_);
  Panel_RTop_ = NewPanel("Panel_RTop", Panel_R_);
  Splitter3_ = new SplitterBar(Qt::Horizontal, "Splitter3", Panel_R_);
  Panel_RBottom_ = NewPanel("Panel_RBottom", Panel_R_);
  Chart_Scan_ = new ChartWidget(v.Chart_Scan, v.Panel_Mark1, "Chart_Scan", 1, Panel_LTop_);
  Chart_Check_ = new ChartWidget(v.Chart_Check, v.Panel_Mark3, "Chart_Check", 3, Panel_LBottom_);
  Chart_Work_0_ = new ChartWidget(v.Chart_Work_0, v.Panel_Mark2, "Chart_Work_0", 2, Panel_RTop_);
  Memo_ = NewMemo("Memo", Panel_RBottom_, FormFont(16));
}

// Must run after BuildPanes, because the notes panel is a child of Panel_0_. The panel starts
// hidden, and its grey header Panel1_ holds the label and the close button Button6_.
void TForm1::BuildNotesPanel() {
  Panel_Notes_ = NewPanel("Panel_Notes", Panel_0_);
  Panel_Notes_->hide();
  Memo_Notes_ = NewMemo("Memo_Notes", Panel_Notes_, FormFont());
  Panel1_ = NewPanel("Panel1", Panel_Notes_, clPanelGrey);
  auto* label = new QLabel(QStringLiteral("记录错误"), Panel1_);
  label->setObjectName(QStringLiteral("Label1"));
  label->setGeometry(88, 11, 60, 13);
  Button6_ = NewButton("Button6", "关闭", "关闭文件错误记录", {16, 5, 65, 25}, Panel1_);
}

// Must run after BuildPanes: each label is a child of Chart_Work_0_, so it draws over the chart
// and moves with it. The two paging labels act as buttons, hence the pointing-hand cursor.
void TForm1::BuildStageLabels() {
  const Viewer& v = *viewer_;
  Label_Sv_ = new ModelLabel(v.Label_Sv, "Label_Sv", Chart_Work_0_);
  Label_Time_ = new ModelLabel(v.Label_Time, "Label_Time", Chart_Work_0_);
  Label_n_ = new ModelLabel(v.Label_n, "Label_n", Chart_Work_0_);
  SpeedButton_Left_ = new ModelLabel(v.SpeedButton_Left, "SpeedButton_Left", Chart_Work_0_);
  SpeedButton_Reft_ = new ModelLabel(v.SpeedButton_Reft, "SpeedButton_Reft", Chart_Work_0_);
  SpeedButton_Left_->setCursor(Qt::PointingHandCursor);
  SpeedButton_Reft_->setCursor(Qt::PointingHandCursor);
}

}  // namespace qta
