#include "chart/chart_view.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "chart/chart_geometry.h"

namespace qta {
namespace {

struct Views {
  ValueRange x;
  ValueRange y;
  friend bool operator==(const Views&, const Views&) = default;
};

Views ViewsOf(const Chart& chart) { return {chart.bottom.View(), chart.left.View()}; }

// Runs `change` on the chart and tells whether its views changed.
template <typename Change>
bool ViewsChangedBy(Chart& chart, Change&& change) {
  const Views before = ViewsOf(chart);
  change();
  return ViewsOf(chart) != before;
}

bool IsCurve(const Series* series) { return series->Kind() == SeriesKind::Line; }

void Widen(std::optional<ValueRange>& extent, double low, double high) {
  if (!std::isfinite(low) || !std::isfinite(high)) return;
  extent = extent ? ValueRange{std::min(extent->minimum, low), std::max(extent->maximum, high)}
                  : ValueRange{low, high};
}

// From the first to the last x of the curves, which keep their points in ascending x.
std::optional<ValueRange> XExtent(const Chart& chart) {
  std::optional<ValueRange> extent;
  for (const Series* series : chart.series) {
    if (IsCurve(series) && series->Count() > 0) {
      Widen(extent, series->Xs().front(), series->Xs().back());
    }
  }
  return extent;
}

// The least and greatest finite y of the series' points from index `from` to before `to`: one
// pass that compilers turn into vector code, and a second that passes over values that are no
// number or infinite only where the first met one.
void WidenByYs(std::optional<ValueRange>& extent, const Series& series, std::size_t from,
               std::size_t to) {
  const std::vector<double>& ys = series.Ys();
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  double probe = 0;
  for (std::size_t i = from; i < to; ++i) {
    const double y = ys[i];
    low = y < low ? y : low;
    high = high < y ? y : high;
    probe += y * 0.0;
  }
  if (probe != 0) {  // NaN: some y is no number or infinite
    low = std::numeric_limits<double>::infinity();
    high = -low;
    for (std::size_t i = from; i < to; ++i) {
      if (!std::isfinite(ys[i])) continue;
      low = std::min(low, ys[i]);
      high = std::max(high, ys[i]);
    }
  }
  if (low <= high) Widen(extent, low, high);
}

constexpr ValueRange kEverything{-std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::infinity()};

// The extents, on both axes, of the curves' points whose x lies within `x`.
struct Extents {
  std::optional<ValueRange> x;
  std::optional<ValueRange> y;
};

Extents ExtentsWithin(const Chart& chart, ValueRange x) {
  Extents extents;
  for (const Series* series : chart.series) {
    if (!IsCurve(series)) continue;
    const std::vector<double>& xs = series->Xs();
    const auto from = std::lower_bound(xs.begin(), xs.end(), x.minimum);
    const auto to = std::upper_bound(from, xs.end(), x.maximum);
    if (from != to) Widen(extents.x, *from, *(to - 1));
    WidenByYs(extents.y, *series, from - xs.begin(), to - xs.begin());
  }
  return extents;
}

// The curves' y extent over the points whose x lies within `x` (all of them by default).
std::optional<ValueRange> YExtent(const Chart& chart, ValueRange x = kEverything) {
  return ExtentsWithin(chart, x).y;
}

ValueRange Hull(ValueRange range, const std::optional<ValueRange>& extent) {
  if (!extent) return range;
  return {std::min(range.minimum, extent->minimum), std::max(range.maximum, extent->maximum)};
}

// `share`: where along the view the centre is to stand, from 0 at its minimum to 1 at its
// maximum; where it stands now, by default.
void ZoomAxis(Axis& axis, double centre, double factor, const std::optional<ValueRange>& extent,
              std::optional<double> share = std::nullopt) {
  ValueRange view = axis.View();
  if (share) {
    const double minimum = centre - *share * view.Width();
    view = {minimum, minimum + view.Width()};
  }
  const ValueRange zoomed = ZoomedAbout(view, centre, factor, axis.LeastViewWidth());
  if (factor < 1) {
    axis.ZoomTo(zoomed);
  } else if (factor > 1) {
    axis.ZoomOut(KeptWithin(zoomed, Hull(axis.Range(), extent)));
  }
}

// Where the pixel column x stands along the plot, from 0 at its left edge to 1 at its right.
double ShareAlong(const PixelRect& plot, int x) {
  if (plot.right == plot.left) return 0.5;
  return (std::clamp(x, plot.left, plot.right) - plot.left) /
         static_cast<double>(plot.right - plot.left);
}

// A rectangle's side on one axis, within the view and no narrower than the least view; an axis
// already as narrow stays.
void ZoomAxisInto(Axis& axis, double a, double b) {
  const ValueRange view = axis.View();
  const ValueRange range = KeptWithin(RangeBetween(a, b, axis.LeastViewWidth()), view);
  if (range.Width() < view.Width()) axis.ZoomTo(range);
}

void PanAxis(Axis& axis, int pixels, const PixelMap& map, const std::optional<ValueRange>& extent) {
  const ValueRange view = axis.View();
  const ValueRange data = extent.value_or(axis.Range());
  const double margin = view.Width() * kViewMarginShare;
  axis.MoveView(Moved(view, -pixels / map.Scale(), {data.minimum - margin, data.maximum + margin}));
}

double MiddleOf(ValueRange range) { return range.minimum + range.Width() / 2; }

// The middle of the curves' points within the horizontal view (on both axes, the points above or
// below the vertical view too), or of all of them where none is within it; none on a chart
// without curve points.
std::optional<std::pair<double, double>> CurvesCentre(const Chart& chart) {
  for (const ValueRange x : {chart.bottom.View(), kEverything}) {
    const Extents extents = ExtentsWithin(chart, x);
    if (extents.x && extents.y) return std::pair{MiddleOf(*extents.x), MiddleOf(*extents.y)};
  }
  return std::nullopt;
}

// The axis's view zoomed by `factor` with `centre` in its middle, kept within the axis's range and
// the curves' extent; a zoom in stops at the least width, a zoom out comes back through the views
// zoomed in from.
void ZoomAxisCentredOn(Axis& axis, double centre, double factor,
                       const std::optional<ValueRange>& extent) {
  const double width = axis.View().Width();
  const ValueRange centred{centre - width / 2, centre + width / 2};
  const ValueRange zoomed = KeptWithin(ZoomedAbout(centred, centre, factor, axis.LeastViewWidth()),
                                       Hull(axis.Range(), extent));
  if (factor < 1) {
    axis.ZoomTo(zoomed);
  } else if (factor > 1) {
    axis.ZoomOut(zoomed);
  }
}

}  // namespace

bool ZoomAbout(Chart& chart, int px, int py, double factor, ZoomAxes axes) {
  const ChartLayout& layout = LayOut(chart);
  const PixelRect plot = layout.plot;
  const double x = layout.x_map.ValueAt(std::clamp(px, plot.left, plot.right));
  const double y = layout.y_map.ValueAt(std::clamp(py, plot.top, plot.bottom));
  return ViewsChangedBy(chart, [&] {
    if (axes != ZoomAxes::Horizontal) {
      ZoomAxis(chart.left, y, factor, factor > 1 ? YExtent(chart) : std::nullopt);
    }
    if (axes == ZoomAxes::Vertical) return;
    // Labels of another width on the vertical axis move the plot's left edge: x goes under the
    // pointer on the plot as it now stands.
    const PixelRect& now = LayOut(chart).plot;
    std::optional<double> share;
    if (now.left != plot.left || now.right != plot.right) share = ShareAlong(now, px);
    ZoomAxis(chart.bottom, x, factor, factor > 1 ? XExtent(chart) : std::nullopt, share);
  });
}

bool ZoomAboutCurves(Chart& chart, double factor) {
  const auto [x, y] = CurvesCentre(chart).value_or(
      std::pair{MiddleOf(chart.bottom.View()), MiddleOf(chart.left.View())});
  return ViewsChangedBy(chart, [&] {
    ZoomAxisCentredOn(chart.left, y, factor, YExtent(chart));
    ZoomAxisCentredOn(chart.bottom, x, factor, XExtent(chart));
  });
}

bool ZoomToRectangle(Chart& chart, int x0, int y0, int x1, int y1) {
  const ChartLayout& layout = LayOut(chart);
  const PixelRect& plot = layout.plot;
  x0 = std::clamp(x0, plot.left, plot.right);
  x1 = std::clamp(x1, plot.left, plot.right);
  y0 = std::clamp(y0, plot.top, plot.bottom);
  y1 = std::clamp(y1, plot.top, plot.bottom);
  if (std::abs(x1 - x0) < kLeastZoomRectangle || std::abs(y1 - y0) < kLeastZoomRectangle) {
    return false;
  }
  const double xa = layout.x_map.ValueAt(x0), xb = layout.x_map.ValueAt(x1);
  const double ya = layout.y_map.ValueAt(y0), yb = layout.y_map.ValueAt(y1);
  return ViewsChangedBy(chart, [&] {
    ZoomAxisInto(chart.bottom, xa, xb);
    ZoomAxisInto(chart.left, ya, yb);
  });
}

bool PanByPixels(Chart& chart, int dx, int dy) {
  const ChartLayout& layout = LayOut(chart);
  const PixelMap x_map = layout.x_map;
  const PixelMap y_map = layout.y_map;
  return ViewsChangedBy(chart, [&] {
    if (!chart.bottom.AtHome() && dx != 0 && x_map.Scale() != 0) {
      PanAxis(chart.bottom, dx, x_map, XExtent(chart));
    }
    if (!chart.left.AtHome() && dy != 0 && y_map.Scale() != 0) {
      PanAxis(chart.left, dy, y_map, YExtent(chart));
    }
  });
}

bool FitVertical(Chart& chart) {
  const std::optional<ValueRange> points = YExtent(chart, chart.bottom.View());
  return ViewsChangedBy(chart, [&] {
    Axis& axis = chart.left;
    if (!points) {
      axis.Home();
      return;
    }
    axis.FitTo(FittedRange(points->minimum, points->maximum,
                           axis.Range().Width() * kViewMarginShare, axis.LeastViewWidth()));
  });
}

bool HomeView(Chart& chart) {
  return ViewsChangedBy(chart, [&] {
    chart.bottom.Home();
    chart.left.Home();
  });
}

bool IsZoomed(const Chart& chart) { return !chart.bottom.AtHome() || !chart.left.AtHome(); }

std::unique_ptr<Chart> ChartAtHome(const Chart& chart) {
  auto home = std::make_unique<Chart>(chart.name, chart.bottom, chart.left);
  home->bottom.Home();
  home->left.Home();
  home->series = chart.series;
  home->legend = chart.legend;
  home->width = chart.width;
  home->height = chart.height;
  return home;
}

}  // namespace qta
