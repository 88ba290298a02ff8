#include "app/window/status_line.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolTip>
#include <algorithm>

namespace qta {
namespace {

constexpr int kSpacing = 6;         // between the text and the button
constexpr int kTooltipMargin = 24;  // a tooltip's frame and padding beside its text

}  // namespace

StatusLine::StatusLine(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("StatusLine"));
  label_ = new QLabel(this);
  label_->setObjectName(QStringLiteral("StatusLine_Text"));
  label_->setTextFormat(Qt::PlainText);
  label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);  // cut to the room left
  open_folder_ = new QPushButton(QString::fromUtf8(kOpenFolder), this);
  open_folder_->setObjectName(QStringLiteral("StatusLine_OpenFolder"));
  open_folder_->hide();
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(kSpacing);
  layout->addWidget(label_, 1);
  layout->addWidget(open_folder_);
  connect(open_folder_, &QPushButton::clicked, this, [this] { emit openFolder(folder_); });
  expiry_.setSingleShot(true);
  connect(&expiry_, &QTimer::timeout, this, [this] { Show(QString()); });
}

void StatusLine::ShowMessage(const QString& text) {
  folder_.clear();
  Show(text);
  expiry_.start(kMessageMs);
  // Too little room: the whole text under the toolbar's right end.
  if (label_->text() != text) {
    const QWidget* toolbar = parentWidget();
    const int width = fontMetrics().horizontalAdvance(text) + kTooltipMargin;
    QToolTip::showText(
        toolbar->mapToGlobal(QPoint(std::max(0, toolbar->width() - width), toolbar->height())),
        text, this);
  }
}

void StatusLine::ShowSaved(const QString& path, const QString& folder) {
  folder_ = folder;
  expiry_.stop();
  Show(QString::fromUtf8(kSaved) + path);
}

void StatusLine::Show(const QString& text) {
  text_ = text;
  open_folder_->setVisible(!folder_.isEmpty() && !text.isEmpty());
  LayOutText();
}

void StatusLine::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOutText();
}

// The text cut in its middle where the line is short of room: the ends of a path say most.
void StatusLine::LayOutText() {
  int room = width();
  if (open_folder_->isVisibleTo(this)) room -= open_folder_->sizeHint().width() + kSpacing;
  const QString shown = label_->fontMetrics().elidedText(text_, Qt::ElideMiddle, std::max(0, room));
  label_->setText(shown);
  label_->setToolTip(shown == text_ ? QString() : text_);
}

}  // namespace qta
