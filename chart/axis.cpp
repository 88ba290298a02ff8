#include "chart/axis.h"

#include <algorithm>
#include <cmath>

namespace qta {
namespace {

// Views zoomed in from that an axis remembers; a deeper zoom forgets the oldest, and zooming
// out from there ends at home all the same.
constexpr std::size_t kRemembered = 256;
// Widths closer than this share count as equal when a zoom out meets a remembered view.
constexpr double kWidthTolerance = 1e-9;

bool IsRange(ValueRange range) {
  return std::isfinite(range.minimum) && std::isfinite(range.maximum) && range.Width() > 0;
}

bool AtLeastAsWide(ValueRange range, double width) {
  return range.Width() >= width * (1 - kWidthTolerance);
}

}  // namespace

void Axis::SetMinimum(double value) {
  // Written so that NaN is refused too.
  if (!(value <= maximum_)) throw AxisRangeError("Axis Minimum Value must be <= Maximum");
  minimum_ = value;
  Home();
}

void Axis::SetMaximum(double value) {
  if (!(value >= minimum_)) throw AxisRangeError("Axis Maximum Value must be >= Minimum");
  maximum_ = value;
  Home();
}

double Axis::Resolution() const {
  const std::size_t point = pattern_.find('.');
  if (point == std::string::npos) return 1;
  const auto decimals =
      std::count(pattern_.begin() + static_cast<std::ptrdiff_t>(point) + 1, pattern_.end(), '#');
  // A whole power of ten is exact and one division rounds once, so that 2 places give the very
  // double 0.01 on every system, as pow(10, -2) does not everywhere.
  double places = 1;
  for (std::ptrdiff_t i = 0; i < decimals; ++i) places *= 10;
  return 1 / places;
}

double Axis::LeastViewWidth() const { return kLeastViewResolutions * Resolution(); }

double Axis::ViewShare() const {
  if (!view_) return 1;
  const double share = view_->Width() / Range().Width();
  return std::isfinite(share) ? share : 1;
}

void Axis::Show(ValueRange range) {
  if (range == Range()) {
    Home();
  } else {
    view_ = range;
  }
}

void Axis::ZoomTo(ValueRange range) {
  if (!IsRange(range) || range == View()) return;
  if (earlier_.size() == kRemembered) earlier_.erase(earlier_.begin());
  earlier_.push_back(view_);
  Show(range);
}

void Axis::ZoomOut(ValueRange range) {
  if (!IsRange(range) || range == View()) return;
  if (!earlier_.empty()) {
    const std::optional<ValueRange> back = earlier_.back();
    if (AtLeastAsWide(range, back.value_or(Range()).Width())) {
      earlier_.pop_back();
      Show(back.value_or(Range()));
      return;
    }
  }
  if (AtLeastAsWide(range, Range().Width())) {
    Home();
  } else {
    Show(range);
  }
}

void Axis::MoveView(ValueRange range) {
  if (IsRange(range)) Show(range);
}

void Axis::FitTo(ValueRange range) {
  if (!IsRange(range)) return;
  earlier_.clear();
  Show(range);
}

void Axis::Home() {
  view_.reset();
  earlier_.clear();
}

}  // namespace qta
