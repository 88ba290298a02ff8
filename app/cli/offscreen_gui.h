#pragma once

#include <memory>

class QGuiApplication;

namespace qta::cli {

// The Qt GUI application that drawing charts needs, on the offscreen platform unless
// QT_QPA_PLATFORM names another, so that qta-cli runs without a display. Nothing is created
// while an application exists already.
class OffscreenGui {
 public:
  OffscreenGui();
  ~OffscreenGui();
  OffscreenGui(const OffscreenGui&) = delete;
  OffscreenGui& operator=(const OffscreenGui&) = delete;

 private:
  int argc_ = 1;
  char name_[8] = "qta-cli";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
};

}  // namespace qta::cli
