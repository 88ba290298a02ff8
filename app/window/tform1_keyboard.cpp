// The window on the keyboard: a shortcut for each button and for paging, the shortcuts named in
// the tooltips, Enter on a focused button, charts that take focus, and the tab order.
#include <QKeyEvent>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <initializer_list>

#include "app/window/chart_widget.h"
#include "app/window/command_button.h"
#include "app/window/key_press.h"
#include "app/window/model_label.h"
#include "app/window/split_button.h"
#include "app/window/tform1.h"
#include "display/paging.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

// The keys as the tooltips name them: "Ctrl+W、Alt+F4".
QString KeyNames(std::initializer_list<QKeySequence> keys) {
  QStringList names;
  for (const QKeySequence& key : keys) names << key.toString(QKeySequence::PortableText);
  return names.join(QStringLiteral("、"));
}

// Keeps PageUp and PageDown in a text box that has focus, for moving its caret, ahead of the
// window's paging keys (Qt's text boxes keep Ctrl+Left and Ctrl+Right themselves).
class TextPageKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) event->accept();
    return false;
  }
};

// "（Ctrl+W、Alt+F4）" after a hint.
QString KeysAfterHint(std::initializer_list<QKeySequence> keys) {
  return QStringLiteral("（") + KeyNames(keys) + QStringLiteral("）");
}

// The button's hint followed by its keys: "打开查看时效记录（Ctrl+O）".
void AddKeysToTooltip(QPushButton* button, std::initializer_list<QKeySequence> keys) {
  if (auto* command = qobject_cast<CommandButton*>(button)) {
    command->SetHint(command->Hint() + KeysAfterHint(keys));
  } else {
    button->setToolTip(button->toolTip() + KeysAfterHint(keys));
  }
}

}  // namespace

void TForm1::BuildKeyboard() {
  const auto on_keys = [this](std::initializer_list<QKeySequence> keys,
                              const std::function<void()>& action) {
    for (const QKeySequence& key : keys) {
      connect(new QShortcut(key, this), &QShortcut::activated, this, action);
    }
  };
  // A button's keys click it, so that they do what the click does; where its command cannot
  // act, they say why.
  const auto button_keys = [&](QPushButton* button, std::initializer_list<QKeySequence> keys) {
    on_keys(keys, [this, button] { PressButton(button); });
    AddKeysToTooltip(button, keys);
  };
  button_keys(Button1_, {QKeySequence(Qt::CTRL | Qt::Key_O)});
  button_keys(Button2_, {QKeySequence(Qt::CTRL | Qt::Key_R)});
  button_keys(Button4_, {QKeySequence(Qt::Key_F1)});
  button_keys(Button5_, {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::ALT | Qt::Key_F4)});
  button_keys(Button_Evaluation_, {QKeySequence(Qt::CTRL | Qt::Key_E)});

  // Paging goes as far as the paging labels are shown, for a record of several stages.
  const std::initializer_list<QKeySequence> previous = {QKeySequence(Qt::Key_PageUp),
                                                        QKeySequence(Qt::CTRL | Qt::Key_Left)};
  const std::initializer_list<QKeySequence> next = {QKeySequence(Qt::Key_PageDown),
                                                    QKeySequence(Qt::CTRL | Qt::Key_Right)};
  on_keys(previous, [this] {
    if (viewer_->SpeedButton_Left.visible) Run(SpeedButton_Left_0Click);
  });
  on_keys(next, [this] {
    if (viewer_->SpeedButton_Reft.visible) Run(Label2Click);
  });
  SpeedButton_Left_->setToolTip(QStringLiteral("前一阶") + KeysAfterHint(previous));
  SpeedButton_Reft_->setToolTip(QStringLiteral("后一阶") + KeysAfterHint(next));
  for (QPlainTextEdit* memo : {Memo_, Memo_Notes_})
    memo->installEventFilter(new TextPageKeys(memo));

  // Enter (Return, or Enter on the keypad) clicks a focused button as Space does; outside
  // dialogs Qt's buttons take Space only.
  const auto is_enter = [](const QKeyEvent& key) {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  };
  for (QPushButton* button : std::initializer_list<QPushButton*>{
           Button1_, Button2_, Button3_, Button4_, Button5_, Button_Evaluation_, Button6_}) {
    OnKeyPress(*button, is_enter, [button] { button->click(); });
  }
  // A chart takes focus, so that the keyboard opens its context menu.
  for (ChartWidget* chart : {Chart_Scan_, Chart_Work_0_, Chart_Check_}) {
    chart->setFocusPolicy(Qt::StrongFocus);
  }
  SetTabOrder();
}

void TForm1::SetTabOrder() {
  // Left to right, top to bottom: the toolbar, the charts and the summary row by row, then the
  // notes panel at the right edge.
  QWidget* order[] = {Button1_,           Button2_,    Button3_,      Button4_,     Button5_,
                      Button_Evaluation_, Chart_Scan_, Chart_Work_0_, Chart_Check_, Memo_,
                      Memo_Notes_,        Button6_};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

}  // namespace qta
