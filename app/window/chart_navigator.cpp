/*
 * Turns the chart widget's wheel, mouse and key events into changes of the chart's view, using an
 * event filter on the widget and the chart_view functions, each of which returns whether the view
 * changed. Presses, moves and releases drive drag_: None, a rectangle zoom, a pan, or a right
 * press waiting in PanPending until it either moves far enough to pan or is released as a click
 * that opens the menu. The menu's actions share pointer_, menu_at_ and by_keys_ with the filter,
 * so ZoomPoint can choose where 放大 and 缩小 zoom about. Every drag must end in EndDrag, which pops
 * the override cursor that StartPan pushes.
 */
#include "app/window/chart_navigator.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRubberBand>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <functional>

#include "app/window/form_font.h"
#include "chart/chart_geometry.h"
#include "chart/chart_view.h"

namespace qta {
namespace {

// Qt reports a standard wheel notch as 120 units of angleDelta; finer devices send parts of that,
// which count as parts of a notch.
constexpr double kWheelUnitsPerNotch = 120;
constexpr int kMarkPadding = 3;  // between the mark's text and its left and right edges

// Shift alone zooms the horizontal axis and Ctrl alone the vertical one; neither or both zoom both
// axes.
ZoomAxes AxesOf(Qt::KeyboardModifiers modifiers) {
  const bool shift = modifiers.testFlag(Qt::ShiftModifier);
  const bool control = modifiers.testFlag(Qt::ControlModifier);
  if (shift && !control) return ZoomAxes::Horizontal;
  if (control && !shift) return ZoomAxes::Vertical;
  return ZoomAxes::Both;
}

}  // namespace

ChartNavigator::ChartNavigator(Chart& chart, QWidget& widget)
    : QObject(&widget), chart_(chart), widget_(widget) {
  // adjustSize fixes the mark's size once, here; Refresh relies on width() and height() to
  // right-align it.
  mark_ = new QLabel(QString::fromUtf8(kZoomedMark), &widget);
  mark_->setObjectName(widget.objectName() + QStringLiteral("_ZoomMark"));
  mark_->setFont(FormFont());
  mark_->setStyleSheet(QStringLiteral("QLabel { color: #505050; background: white; }"));
  mark_->setContentsMargins(kMarkPadding, 0, kMarkPadding, 0);
  mark_->setAttribute(Qt::WA_TransparentForMouseEvents);
  mark_->adjustSize();
  mark_->hide();
  rubber_band_ = new QRubberBand(QRubberBand::Rectangle, &widget);
  rubber_band_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The keys act on the chart last clicked, whatever other focus the widget takes.
  widget.setFocusPolicy(Qt::FocusPolicy(widget.focusPolicy() | Qt::ClickFocus));
  AddActions();
  widget.installEventFilter(this);
}

// The shortcut is limited to the widget and its children, so each chart's keys act only on that
// chart. After `change` runs, menu_at_ and by_keys_ are cleared, so the next trigger starts again
// from the pointer.
void ChartNavigator::AddAction(const char* text, const char* name, const QList<QKeySequence>& keys,
                               const std::function<bool()>& change) {
  auto* action = new QAction(QString::fromUtf8(text), &widget_);
  action->setObjectName(widget_.objectName() + QLatin1Char('_') + QLatin1String(name));
  action->setShortcuts(keys);
  action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  action->installEventFilter(this);  // tells a trigger by the keys from one by the menu
  connect(action, &QAction::triggered, this, [this, change] {
    Changed(change());
    menu_at_.reset();
    by_keys_ = false;
  });
  widget_.addAction(action);
}

void ChartNavigator::AddActions() {
  AddAction("放大", "ZoomIn", {Qt::Key_Plus, Qt::Key_Equal, Qt::KeypadModifier | Qt::Key_Plus},
            [this] { return ZoomByMenu(kMenuZoom); });
  AddAction("缩小", "ZoomOut", {Qt::Key_Minus, Qt::KeypadModifier | Qt::Key_Minus},
            [this] { return ZoomByMenu(1 / kMenuZoom); });
  AddAction("适合纵轴", "FitVertical", {Qt::Key_F}, [this] { return FitVertical(chart_); });
  AddAction("复原", "Home", {Qt::Key_Home}, [this] { return HomeView(chart_); });
  auto* separator = new QAction(&widget_);
  separator->setSeparator(true);
  widget_.addAction(separator);
  widget_.setContextMenuPolicy(Qt::ActionsContextMenu);
}

std::optional<QPoint> ChartNavigator::ZoomPoint() const {
  const PixelRect& plot = LayOut(chart_).plot;
  const std::optional<QPoint> none;
  // The menu's place is tried first, unless the keys triggered the action, and then the pointer;
  // the first that lies inside the plot, edges included, is used. E.g. with a plot from x 40 to
  // 600, a menu opened at (30, 100) is skipped and a pointer at (300, 100) is used.
  for (const std::optional<QPoint>& at : {by_keys_ ? none : menu_at_, pointer_}) {
    if (at && at->x() >= plot.left && at->x() <= plot.right && at->y() >= plot.top &&
        at->y() <= plot.bottom) {
      return at;
    }
  }
  return std::nullopt;
}

bool ChartNavigator::ZoomByMenu(double factor) {
  if (const std::optional<QPoint> at = ZoomPoint()) {
    return ZoomAbout(chart_, at->x(), at->y(), factor);
  }
  return ZoomAboutCurves(chart_, factor);
}

void ChartNavigator::Refresh() {
  const bool zoomed = IsZoomed(chart_);
  mark_->setVisible(zoomed);
  if (!zoomed) return;
  // Right-aligned with the plot in the margin above it; on a chart too low for that, over the
  // plot's top edge.
  const PixelRect& plot = LayOut(chart_).plot;
  // The mark's bottom row sits one pixel above the plot's frame. E.g. with plot.top 30 and a frame
  // 2 wide, bottom is 27, so a mark 18 high goes to y 10; where the margin is too low, max clamps
  // y to 0.
  const int bottom = plot.top - kFrameWidth - 1;
  mark_->move(std::max(0, plot.right + 1 - mark_->width()),
              std::max(0, bottom + 1 - mark_->height()));
  mark_->raise();
}

// The actions and the mouse handlers all pass through here, so an unchanged view neither moves the
// mark nor emits viewChanged.
void ChartNavigator::Changed(bool changed) {
  if (!changed) return;
  Refresh();
  emit viewChanged();
}

bool ChartNavigator::eventFilter(QObject* watched, QEvent* event) {
  // Shortcut events reach the actions, which AddAction filters, just before they trigger.
  // Returning false lets the shortcut go ahead.
  if (event->type() == QEvent::Shortcut && watched != &widget_) {
    by_keys_ = true;  // an action's keys, which trigger it next
    return false;
  }
  if (watched != &widget_) return false;
  switch (event->type()) {
    case QEvent::Wheel:
      return Wheel(static_cast<const QWheelEvent&>(*event));
    case QEvent::MouseButtonPress:
      return Press(static_cast<const QMouseEvent&>(*event));
    case QEvent::MouseMove:
      return Move(static_cast<const QMouseEvent&>(*event));
    case QEvent::MouseButtonRelease:
      return Release(static_cast<const QMouseEvent&>(*event));
    case QEvent::MouseButtonDblClick:
      if (static_cast<const QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
      Changed(HomeView(chart_));
      return true;
    case QEvent::ContextMenu: {
      // A right button's menu opens on its release, and only when it did not drag.
      const bool by_mouse =
          static_cast<const QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse;
      // A menu asked for by the keyboard drops any mouse place. Qt's own mouse menu event is
      // swallowed because Release opens the menu itself once it knows there was no drag; the event
      // that OpenContextMenu sends passes, because opening_menu_ is set.
      if (!by_mouse) menu_at_.reset();
      return by_mouse && !opening_menu_;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      const auto* key = static_cast<const QKeyEvent*>(event);
      // The view already panned stays as it is; a rectangle is dropped without zooming.
      if (key->key() == Qt::Key_Escape && drag_ != Drag::None) {
        EndDrag();
        return true;
      }
      if (key->key() != Qt::Key_Space) return false;
      // Autorepeat is ignored, so space_held_ follows the real key; Space is consumed either way.
      if (!key->isAutoRepeat()) space_held_ = event->type() == QEvent::KeyPress;
      return true;
    }
    case QEvent::FocusOut:
    case QEvent::Hide:
      // A drag whose release may go elsewhere ends here.
      space_held_ = false;
      EndDrag();
      return false;
    case QEvent::Leave:
      pointer_.reset();
      // The menu opening takes the pointer away (Qt says so before the menu counts as open);
      // leaving otherwise ends the menu's place.
      if (!opening_menu_ && QApplication::activePopupWidget() == nullptr) menu_at_.reset();
      return false;
    default:
      return false;
  }
}

bool ChartNavigator::Wheel(const QWheelEvent& event) {
  const QPoint angle = event.angleDelta();
  // A wheel turned with Shift may arrive as a horizontal one.
  const int units = angle.y() != 0 ? angle.y() : angle.x();
  const QPoint at = event.position().toPoint();
  pointer_ = at;
  menu_at_.reset();
  if (units == 0) return true;
  // E.g. 240 units make 2 notches and a factor of 0.8² = 0.64; −600 units make −5 notches, clamped
  // to −3, a factor of about 1.95.
  const double notches =
      std::clamp(units / kWheelUnitsPerNotch, -kMostWheelNotches, kMostWheelNotches);
  Changed(
      ZoomAbout(chart_, at.x(), at.y(), std::pow(kWheelZoom, notches), AxesOf(event.modifiers())));
  return true;
}

bool ChartNavigator::Press(const QMouseEvent& event) {
  const QPoint at = event.position().toPoint();
  pointer_ = at;
  menu_at_.reset();
  // Another button pressed during a drag is swallowed; the drag keeps drag_button_.
  if (drag_ != Drag::None) return true;
  drag_button_ = event.button();
  const bool shift = event.modifiers().testFlag(Qt::ShiftModifier);
  if (event.button() == Qt::MiddleButton || (event.button() == Qt::LeftButton && shift)) {
    drag_ = Drag::Rectangle;
    drag_start_ = at;
    rubber_band_->setGeometry(QRect(at, QSize()));
    rubber_band_->show();
    return true;
  }
  if (event.button() == Qt::RightButton) {
    // It does not pan yet, so a right click that does not move can still open the menu when
    // released.
    drag_ = Drag::PanPending;
    drag_start_ = drag_last_ = at;
    return true;
  }
  if (event.button() == Qt::LeftButton && space_held_) {
    StartPan(at);
    return true;
  }
  return false;
}

void ChartNavigator::StartPan(QPoint at) {
  drag_ = Drag::Pan;
  drag_last_ = at;
  // Over the cursor that the readouts set while the view moves under the pointer.
  QGuiApplication::setOverrideCursor(Qt::ClosedHandCursor);
}

bool ChartNavigator::Move(const QMouseEvent& event) {
  const QPoint at = event.position().toPoint();
  pointer_ = at;
  switch (drag_) {
    case Drag::None:
      return false;
    case Drag::Rectangle:
      rubber_band_->setGeometry(QRect(drag_start_, at).normalized());
      return true;
    case Drag::PanPending:
      // E.g. with a drag distance of 10, a move of (4, 5) (Manhattan length 9) keeps waiting,
      // while (6, 5) starts the pan from the press point, so the first step pans by the whole (6,
      // 5).
      if ((at - drag_start_).manhattanLength() < QApplication::startDragDistance()) return true;
      StartPan(drag_start_);
      [[fallthrough]];
    case Drag::Pan: {
      const QPoint by = at - drag_last_;
      drag_last_ = at;
      Changed(PanByPixels(chart_, by.x(), by.y()));
      return true;
    }
  }
  return false;
}

bool ChartNavigator::Release(const QMouseEvent& event) {
  const QPoint at = event.position().toPoint();
  pointer_ = at;
  if (drag_ == Drag::None) return false;
  if (event.button() != drag_button_) return true;
  const Drag drag = drag_;
  EndDrag();
  if (drag == Drag::Rectangle) {
    Changed(ZoomToRectangle(chart_, drag_start_.x(), drag_start_.y(), at.x(), at.y()));
  } else if (drag == Drag::PanPending) {
    // A right press released before reaching the drag distance is a click.
    OpenContextMenu(at);
  }
  return true;
}

ChartNavigator::~ChartNavigator() { EndDrag(); }

void ChartNavigator::EndDrag() {
  if (drag_ == Drag::Pan) QGuiApplication::restoreOverrideCursor();
  drag_ = Drag::None;
  rubber_band_->hide();
}

void ChartNavigator::OpenContextMenu(QPoint at) {
  // Its zooms are about where it was asked for, wherever the pointer goes meanwhile.
  menu_at_ = at;
  opening_menu_ = true;
  QContextMenuEvent menu(QContextMenuEvent::Mouse, at, widget_.mapToGlobal(at));
  // sendEvent delivers the event at once, while opening_menu_ is still set, so the filter lets it
  // through to the widget's actions menu.
  QApplication::sendEvent(&widget_, &menu);
  opening_menu_ = false;
}

}  // namespace qta
