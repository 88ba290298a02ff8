#pragma once

#include <cstddef>
#include <span>

namespace qta {

// A curve as a chart holds it: x ascending (speed in r/min or time in s), y in G.
struct Curve {
  std::span<const double> x;
  std::span<const double> y;

  std::size_t Size() const { return x.size(); }
};

}  // namespace qta
