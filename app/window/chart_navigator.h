#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPoint>
#include <functional>
#include <optional>

class QLabel;
class QMouseEvent;
class QRubberBand;
class QWheelEvent;
class QWidget;

namespace qta {

struct Chart;

// How the operator looks into a chart with the mouse and the keys, over the chart's widget:
// the wheel zooms about the pointer (with Shift the horizontal axis alone, with Ctrl the
// vertical); a left drag with Shift, or a middle drag, draws a rectangle to zoom into; a right
// drag, or a left drag with the Space key held, moves the view, while a right click alone still
// opens the context menu; a double click goes home. The widget's context menu begins with
// 放大, 缩小, 适合纵轴 and 复原 (keys +, -, F and Home while the chart has the focus, which a
// click gives it); 放大 and 缩小 zoom about the pointer where it is over the plot (about the place
// the menu was opened at, for the menu's entries), else with the curve on view in the middle. A
// zoomed chart shows kZoomedMark above its plot's top right corner. The navigator changes the
// chart's views alone (chart/chart_view.h) and says so with viewChanged; the widget draws them.
class ChartNavigator : public QObject {
  Q_OBJECT

 public:
  ChartNavigator(Chart& chart, QWidget& widget);
  ~ChartNavigator() override;

  // The view or the size may have changed elsewhere (a load, a reset, paging, a resize): the
  // mark follows.
  void Refresh();
  // The pointer's place over the widget by the last mouse event; none once it has left.
  std::optional<QPoint> Pointer() const { return pointer_; }

  static constexpr char kZoomedMark[] = "已缩放 — 双击复原";
  // One notch of the wheel (120 units) zooms in to this share of the view, or out by its inverse.
  static constexpr double kWheelZoom = 0.8;
  // At most this many notches in one wheel event: a touchpad may send thousands of units at once.
  static constexpr double kMostWheelNotches = 3;
  // 放大 and 缩小 halve and double the view.
  static constexpr double kMenuZoom = 0.5;

 signals:
  void viewChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Drag { None, PanPending, Pan, Rectangle };

  void AddActions();
  void AddAction(const char* text, const char* name, const QList<QKeySequence>& keys,
                 const std::function<bool()>& change);
  // Where 放大 and 缩小 zoom about: from the menu, the place a mouse opened it at, else the
  // pointer; by the keys, the pointer; none where that is not over the plot.
  std::optional<QPoint> ZoomPoint() const;
  bool ZoomByMenu(double factor);
  bool Wheel(const QWheelEvent& event);
  bool Press(const QMouseEvent& event);
  bool Move(const QMouseEvent& event);
  bool Release(const QMouseEvent& event);
  void StartPan(QPoint at);
  void EndDrag();
  // Shows a change of the view, when there was one.
  void Changed(bool changed);
  void OpenContextMenu(QPoint at);

  Chart& chart_;
  QWidget& widget_;
  QLabel* mark_;
  QRubberBand* rubber_band_;
  Drag drag_ = Drag::None;
  Qt::MouseButton drag_button_ = Qt::NoButton;
  QPoint drag_start_;
  QPoint drag_last_;
  bool space_held_ = false;
  bool opening_menu_ = false;  // the context menu event sent by a right click passes
  std::optional<QPoint> pointer_;
  std::optional<QPoint> menu_at_;  // where the mouse opened the menu whose entry may yet run
  bool by_keys_ = false;           // the action triggered next is triggered by its keys
};

}  // namespace qta
