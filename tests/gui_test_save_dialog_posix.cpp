// The save dialog with a check box (a zoomed chart's 保存图片…: 按当前缩放) on POSIX systems:
// Qt's own dialog, the box at its foot, its state and the chosen name returned.
#include <QCheckBox>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/window/dialogs.h"

namespace qta {

class SaveDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void offersTheCheckBox() {
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QtDialogs dialogs;
    const QTemporaryDir dir;
    const std::string path = (dir.path() + QStringLiteral("/scan.png")).toStdString();
    for (const bool tick : {true, false}) {
      SaveDialogOption option{"按当前缩放", !tick};
      QString box_text;
      QTimer::singleShot(50, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("CheckBox_SaveOption"));
        QVERIFY(box != nullptr && box->isVisible());
        box_text = box->text();
        box->setChecked(tick);
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog takes the chosen name
      });
      const std::optional<std::string> chosen =
          dialogs.ChooseSaveFileWithOption(window, "PNG 图片 (*.png)", path, option);
      QCOMPARE(box_text, QStringLiteral("按当前缩放"));
      QCOMPARE(chosen, std::optional<std::string>(path));
      QCOMPARE(option.checked, tick);
    }
  }
};

}  // namespace qta

QTEST_MAIN(qta::SaveDialogTest)
#include "gui_test_save_dialog_posix.moc"
