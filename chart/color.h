#pragma once

#include <cstdint>

namespace qta {

// A colour as the chart model and the controls know it: a plain RGB value, the desktop's
// window-text colour (clWindowText, resolved by whoever draws), or none (a point without a
// colour of its own takes its series' colour).
struct Color {
  enum class Kind : std::uint8_t { None, Rgb, WindowText };
  Kind kind = Kind::None;
  std::uint8_t r = 0, g = 0, b = 0;

  static constexpr Color FromRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return Color{Kind::Rgb, red, green, blue};
  }
  friend constexpr bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color clNone{};
inline constexpr Color clWindowText{Color::Kind::WindowText};
inline constexpr Color clBlack = Color::FromRgb(0, 0, 0);
inline constexpr Color clWhite = Color::FromRgb(255, 255, 255);
inline constexpr Color clRed = Color::FromRgb(255, 0, 0);
inline constexpr Color clGreen = Color::FromRgb(0, 128, 0);
inline constexpr Color clBlue = Color::FromRgb(0, 0, 255);
inline constexpr Color clTeal = Color::FromRgb(0, 128, 128);
inline constexpr Color clYellow = Color::FromRgb(255, 255, 0);
// The form's colour 64507, a slightly darker yellow of the aging chart's readout marker.
inline constexpr Color clMarkerYellow = Color::FromRgb(251, 251, 0);
// The form's colour 15724527 of the toolbar and the notes panel's bottom bar.
inline constexpr Color clPanelGrey = Color::FromRgb(239, 239, 239);

}  // namespace qta
