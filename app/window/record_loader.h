#pragma once

#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

#include "record/prepared_load.h"

class QWidget;

namespace qta {

// Reads records for the window on a worker thread (PreparedLoad::Read), so that the window keeps
// painting while a large record is read; the Open command's first and last steps stay on the
// window's thread. A reading that outlasts the patience shows a progress dialog whose Cancel
// button drops the load, which leaves the view reset, as a cancelled file dialog does.
class RecordLoader : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kPatience{200};

  explicit RecordLoader(QWidget& window, std::chrono::milliseconds patience = kPatience);
  ~RecordLoader() override;

  // Reads `load`, then hands it to `finish` on the window's thread: before returning when the
  // reading ends within the patience, else later from the event loop. A load still being read
  // is dropped first.
  void Start(PreparedLoad load, std::function<void(PreparedLoad)> finish);
  // Whether a load is being read.
  bool Busy() const { return job_ != nullptr; }
  // Drops the load being read, if any, once its thread has stopped.
  void Cancel();

 private:
  struct Job;

  void ShowProgress();
  void CloseProgress();
  // Called now and then while the progress shows: moves it on, or finishes the load.
  void Poll();
  void Finish();

  QWidget& window_;
  std::chrono::milliseconds patience_;
  std::unique_ptr<Job> job_;
  QPointer<QProgressDialog> progress_;  // a child of the window, which may delete it first
  QTimer poll_;
};

}  // namespace qta
