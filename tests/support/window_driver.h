#pragma once

#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>

#include "answering_dialogs.h"
#include "app/window/tform1.h"

namespace qta::test {

// The main window on the offscreen platform, its dialogs answered and its desktop recorded, driven
// as an operator would: clicks on its controls, records chosen in the Open dialog. Its settings
// file lies in a folder of its own (`settings_file`), empty unless one is given.
class WindowDriver {
  QTemporaryDir settings_dir_;  // goes after the window, which writes its settings there

 public:
  explicit WindowDriver(const QString& settings = {}) {
    settings_file =
        settings.isEmpty() ? settings_dir_.filePath(QStringLiteral("qta-viewer.ini")) : settings;
    auto dialogs = std::make_unique<AnsweringDialogs>();
    auto opener = std::make_unique<RecordingOpener>();
    this->dialogs = dialogs.get();
    this->opener = opener.get();
    form = std::make_unique<TForm1>(std::move(dialogs), std::move(opener), settings_file);
  }

  bool Show() {
    form->show();
    return QTest::qWaitForWindowExposed(form.get());
  }
  // Shows the window as the active one, which its shortcuts need.
  bool ShowActive() {
    if (!Show()) return false;
    form->activateWindow();
    return QTest::qWaitForWindowActive(form.get());
  }

  template <typename T = QWidget>
  T* Find(const char* name) const {
    T* widget = form->findChild<T*>(QString::fromLatin1(name));
    if (widget == nullptr) qFatal("no control %s", name);
    return widget;
  }
  void Click(const char* name) const { QTest::mouseClick(Find(name), Qt::LeftButton); }
  // Loads a record through Button1 and the file dialog.
  void Open(const std::string& path) const {
    dialogs->answers.push_back(path);
    Click("Button1");
  }
  QString LabelText(const char* name) const { return Find<QLabel>(name)->text(); }
  // Drags `data` over the window and drops it there; whether the window took the drag.
  bool Drop(const QMimeData& data) const {
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &enter);
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &drop);
    return enter.isAccepted();
  }

  QString settings_file;
  AnsweringDialogs* dialogs;
  RecordingOpener* opener;
  std::unique_ptr<TForm1> form;
};

}  // namespace qta::test
