/*
 * The loader runs PreparedLoad::Read on a std::async thread and waits up to the patience before
 * returning. A quick read finishes inside Start. Otherwise a progress dialog shows and a 50 ms
 * timer polls the future until it is ready, and Finish then hands the load to the callback. Cancel
 * asks the load's progress to stop and waits for the thread, so at most one job exists and none
 * outlives the loader.
 */
#include "app/window/record_loader.h"

#include <QWidget>
#include <future>
#include <utility>

#include "record/load_progress.h"

namespace qta {
namespace {

constexpr std::chrono::milliseconds kPollInterval{50};
constexpr int kProgressSteps = 100;

}  // namespace

struct RecordLoader::Job {
  Job(PreparedLoad load, std::function<void(PreparedLoad)> finish)
      : load(std::move(load)), finish(std::move(finish)) {}

  PreparedLoad load;
  std::function<void(PreparedLoad)> finish;
  std::future<bool> read;  // true once read, false when cancelled
};

RecordLoader::RecordLoader(QWidget& window, std::chrono::milliseconds patience)
    : window_(window), patience_(patience) {
  connect(&poll_, &QTimer::timeout, this, &RecordLoader::Poll);
}

RecordLoader::~RecordLoader() { Cancel(); }

void RecordLoader::Start(PreparedLoad load, std::function<void(PreparedLoad)> finish) {
  Cancel();
  job_ = std::make_unique<Job>(std::move(load), std::move(finish));
  Job& job = *job_;
  // The thread holds the Job by reference; Cancel waits for it, and Finish runs only once it is
  // ready, before the Job is released.
  job.read = std::async(std::launch::async, [&job] {
    try {
      job.load.Read();
      return true;
    } catch (const LoadCancelled&) {
      return false;
    }
  });
  if (job.read.wait_for(patience_) == std::future_status::ready) {
    Finish();
    return;
  }
  ShowProgress();
  poll_.start(kPollInterval);
}

void RecordLoader::Cancel() {
  if (!job_) return;
  poll_.stop();
  job_->load.Progress().Cancel();
  // Even after cancelling, the thread still uses the job, so it must end before the reset frees
  // it.
  job_->read.wait();
  job_.reset();
  CloseProgress();
}

void RecordLoader::ShowProgress() {
  progress_ = new QProgressDialog(QString::fromUtf8("正在读取记录文件，请稍候……"),
                                  QString::fromUtf8("取消"), 0, kProgressSteps, &window_);
  progress_->setObjectName(QStringLiteral("LoadProgress"));
  progress_->setWindowTitle(QString::fromUtf8("打开"));
  progress_->setWindowModality(Qt::WindowModal);
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
  progress_->setMinimumDuration(0);
  connect(progress_, &QProgressDialog::canceled, this, &RecordLoader::Cancel);
  progress_->show();
}

void RecordLoader::CloseProgress() {
  if (progress_.isNull()) return;
  // Later: the dialog may be calling out from its own event processing.
  progress_->disconnect(this);
  progress_->hide();
  progress_->deleteLater();
  progress_ = nullptr;
}

void RecordLoader::Poll() {
  if (!job_) return;
  if (job_->read.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready) {
    Finish();
    return;
  }
  // A modal progress dialog handles events here, among them a click on Cancel.
  if (progress_.isNull()) return;
  // Done() is scaled by 100 steps: a value of 0.37 shows as 37.
  progress_->setValue(static_cast<int>(job_->load.Progress().Done() * kProgressSteps));
}

void RecordLoader::Finish() {
  poll_.stop();
  CloseProgress();
  // job_ is emptied first, so Busy() is false while `finish` runs, and `finish` may call Start
  // again.
  const std::unique_ptr<Job> job = std::move(job_);
  // A cancelled read (false) drops the load without calling `finish`.
  if (job->read.get()) job->finish(std::move(job->load));
}

}  // namespace qta
