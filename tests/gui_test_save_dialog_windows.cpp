// The save dialog with a check box (a zoomed chart's 保存图片…: 按当前缩放) on Windows: Windows'
// own dialog with the box among its controls, answered from another thread as an operator would
// answer it: the box set, the suggested name saved.
#include <windows.h>

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <string>
#include <thread>

#include "app/window/dialogs.h"

namespace qta {
namespace {

// The file dialog of this process once it shows, or nullptr after ten seconds.
HWND WaitForDialog() {
  for (int i = 0; i < 200; ++i) {
    HWND found = nullptr;
    EnumWindows(
        [](HWND window, LPARAM result) -> BOOL {
          DWORD process = 0;
          GetWindowThreadProcessId(window, &process);
          wchar_t kind[16] = {};
          GetClassNameW(window, kind, 16);
          if (process != GetCurrentProcessId() || std::wstring(kind) != L"#32770") return TRUE;
          *reinterpret_cast<HWND*>(result) = window;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    if (found != nullptr) return found;
    Sleep(50);
  }
  return nullptr;
}

// The check box titled `title` among the dialog's controls once they are made, or nullptr after
// five seconds.
HWND CheckBoxOf(HWND dialog, const std::wstring& title) {
  struct Search {
    std::wstring title;
    HWND found = nullptr;
  } search{title};
  for (int i = 0; i < 100 && search.found == nullptr; ++i) {
    if (i > 0) Sleep(50);
    EnumChildWindows(
        dialog,
        [](HWND control, LPARAM data) -> BOOL {
          auto* search = reinterpret_cast<Search*>(data);
          wchar_t text[64] = {};
          GetWindowTextW(control, text, 64);
          if (search->title != text) return TRUE;
          search->found = control;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
  }
  return search.found;
}

}  // namespace

class SaveDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void offersTheCheckBox() {
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QtDialogs dialogs;
    const QTemporaryDir dir;
    const std::string path =
        QDir::toNativeSeparators(dir.path() + QStringLiteral("/scan.png")).toStdString();
    for (const bool tick : {true, false}) {
      SaveDialogOption option{"按当前缩放", !tick};
      bool box_found = false;
      bool offered_ticked = false;
      std::thread operator_thread([&] {
        const HWND dialog = WaitForDialog();
        if (dialog == nullptr) return;
        if (const HWND box = CheckBoxOf(dialog, L"按当前缩放")) {
          box_found = true;
          offered_ticked = SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
          SendMessageW(box, BM_SETCHECK, tick ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
      });
      const std::optional<std::string> chosen =
          dialogs.ChooseSaveFileWithOption(window, "PNG 图片 (*.png)", path, option);
      operator_thread.join();
      QVERIFY(box_found);
      QCOMPARE(offered_ticked, !tick);
      QCOMPARE(chosen, std::optional<std::string>(path));
      QCOMPARE(option.checked, tick);
    }
  }
};

}  // namespace qta

QTEST_MAIN(qta::SaveDialogTest)
#include "gui_test_save_dialog_windows.moc"
