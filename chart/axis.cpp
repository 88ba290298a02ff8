#include "chart/axis.h"

namespace qta {

void Axis::SetMinimum(double value) {
  // Written so that NaN is refused too.
  if (!(value <= maximum_)) throw AxisRangeError("Axis Minimum Value must be <= Maximum");
  minimum_ = value;
}

void Axis::SetMaximum(double value) {
  if (!(value >= minimum_)) throw AxisRangeError("Axis Maximum Value must be >= Minimum");
  maximum_ = value;
}

}  // namespace qta
