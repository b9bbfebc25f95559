// Colours, rectangles and fonts as the game names them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ui {

// A colour as 0x00BBGGRR, so that the value 255 is red and 0 black.
using Color = std::uint32_t;

constexpr Color Rgb(int r, int g, int b) {
  return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

constexpr Color clBlack = Rgb(0, 0, 0);
constexpr Color clRed = Rgb(255, 0, 0);
constexpr Color clGreen = Rgb(0, 128, 0);
constexpr Color clBlue = Rgb(0, 0, 255);
constexpr Color clFuchsia = Rgb(255, 0, 255);
constexpr Color clTeal = Rgb(0, 128, 128);
constexpr Color clWhite = Rgb(255, 255, 255);
constexpr Color clWindowText = clBlack;
constexpr Color clBtnFace = Rgb(192, 192, 192);

// Left, top, right, bottom; right and bottom are exclusive.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool operator==(const Rect&) const = default;
};

// A font by its Windows name (UTF-8). The size is the character height in pixels, or, when
// points is set, a size in points at 96 dots per inch.
struct Font {
  std::string name = "ＭＳ Ｐゴシック";
  int height = 12;
  int points = 0;
  bool bold = false;
  bool italic = false;
  Color color = clWindowText;
  // Shows figures only (the derived values, experience, level): the Japanese face's half-width
  // digits in every language, which the layout's number boxes are made for.
  bool figures = false;

  int pixelHeight() const { return points > 0 ? (points * 96 + 36) / 72 : height; }
};

// "ＭＳ ゴシック", the font of most of the game's components.
Font GothicFont(int height, bool bold, Color color = clWindowText, bool italic = false);

// The installed family a Windows font name is shown in.
std::string InstalledFamily(const std::string& windowsName);

// The width in pixels of a one-line Shift_JIS text in a font, as a component draws it.
int TextWidth(const Font& font, const std::string& sjis);

// The installed families a component's text is drawn in, first to last, in the game's language.
std::vector<std::string> ShownFamilies(const Font& font);

}  // namespace ui
