#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace qta {

// The window's status line, in the toolbar right of its controls: one message at a time. A
// message says why a command cannot act and goes after kMessageMs; the line after a save names the
// file and offers kOpenFolder, and stays until the next message. Where the toolbar leaves too
// little room, the text is cut in its middle and shown whole in the tooltip, and a message also
// shows whole as a tooltip under the toolbar's right end.
class StatusLine : public QWidget {
  Q_OBJECT

 public:
  static constexpr char kOpenFolder[] = "打开所在文件夹";
  static constexpr char kSaved[] = "已保存：";
  static constexpr int kMessageMs = 8000;

  explicit StatusLine(QWidget* parent);

  void ShowMessage(const QString& text);
  // `path` as the operator reads it; `folder` is handed to openFolder().
  void ShowSaved(const QString& path, const QString& folder);
  // The whole text on show, empty when none.
  QString Text() const { return text_; }

 signals:
  void openFolder(const QString& folder);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Show(const QString& text);
  void LayOutText();

  QLabel* label_;
  QPushButton* open_folder_;
  QTimer expiry_;
  QString text_;
  QString folder_;
};

}  // namespace qta
