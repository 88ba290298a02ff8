// Context-menu entries that open a dialog, chosen with the mouse as an operator chooses them: the
// report button's 保存为 PDF… and a chart's 保存图片…. The stand-in dialog handles events while it
// is open, deleting what waits to be deleted, as a native dialog's own event loop may; the closed
// menu is then gone, and nothing may use it after the entry's command returns. Repeated, so that
// a use of freed memory (which AddressSanitizer reports at once) or a corrupted heap shows.
#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

#include "app/window/chart_widget.h"
#include "support/window_driver.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

// 19 sweep points, three stages, 16 re-scan points: enough for a report.
const std::string kReadouts = QTA_TEST_DATA "/window_readouts.QTA";
constexpr int kRounds = 20;
constexpr int kWriting = 60000;  // ms a report may take on a loaded machine under the sanitizers

}  // namespace

class MenuDialogsTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir temp_;
  std::optional<test::WindowDriver> window_;

  // Opens the context menu of the control `name` as a right click does and clicks its entry
  // `text`: the menu as it is once the click has been handled (deleted or not), or nothing where no
  // such menu showed. A button opens it on the context-menu event of the click, a chart on the
  // release of a right click that did not drag.
  std::optional<QPointer<QMenu>> ChooseFromMenu(const char* name, const QString& text) {
    QWidget* control = window_->Find(name);
    const QPoint at = control->rect().center();
    if (qobject_cast<ChartWidget*>(control) != nullptr) {
      QTest::mouseClick(control, Qt::RightButton, Qt::NoModifier, at);
    } else {
      QContextMenuEvent click(QContextMenuEvent::Mouse, at, control->mapToGlobal(at));
      QApplication::sendEvent(control, &click);
    }
    QMenu* menu = nullptr;
    if (!QTest::qWaitFor([&] {
          menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
          return menu != nullptr && menu->isVisible();
        })) {
      return std::nullopt;
    }
    const QPointer<QMenu> shown = menu;  // taken before the click, which may delete the menu
    for (QAction* entry : menu->actions()) {
      if (entry->text() != text) continue;
      QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(entry).center());
      return shown;
    }
    qWarning("no entry %s", qPrintable(text));
    return std::nullopt;
  }

 private slots:
  void init() {
    QVERIFY(temp_.isValid());
    window_.emplace();
    QVERIFY(window_->Show());
    window_->form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_->form.get()));
    // While "open", the dialog lets the application handle its events, deferred deletions too.
    window_->dialogs->on_wait = [](QWidget&) { QTest::qWait(20); };
  }
  void cleanup() { window_.reset(); }

  void savesFromTheMenusLeaveTheWindowWhole() {
    const struct {
      const char* control;
      const char* entry;
      const char* file;
    } saves[] = {
        {"Button2", "保存为 PDF…", "report-%1.pdf"},
        {"Chart_Scan", "保存图片…", "scan-%1.png"},
    };
    for (int round = 1; round <= kRounds; ++round) {
      // A report leaves the last stage on view, too short for the next report.
      window_->form->OpenRecord(kReadouts);
      for (const auto& save : saves) {
        const QString path = temp_.filePath(QString::fromLatin1(save.file).arg(round));
        window_->dialogs->answers.push_back(path.toStdString());
        const std::optional<QPointer<QMenu>> menu =
            ChooseFromMenu(save.control, QString::fromUtf8(save.entry));
        QVERIFY2(menu.has_value(), save.entry);
        // The entry's command, and with it the dialog's event loop, runs once the menu has handled
        // the click, not within it.
        QVERIFY2(!menu->isNull(), "the menu was deleted while it handled the click");
        QTRY_VERIFY2_WITH_TIMEOUT(QFileInfo(path).size() > 0, qPrintable(path), kWriting);
        QTRY_VERIFY(menu->isNull());  // the closed menu is deleted
        QVERIFY(window_->dialogs->messages.empty());
      }
    }
    // The window still works: its record is on view, and a menu opens again.
    QCOMPARE(window_->form->viewer().Stage_Count, 4);
    QVERIFY(ChooseFromMenu("Chart_Check", QStringLiteral("复原")).has_value());
  }
};

}  // namespace qta

QTEST_MAIN(qta::MenuDialogsTest)
#include "gui_test_menu_dialogs.moc"
