// Conversions between the layer's types and Qt's. Only the layer's own .cpp files include this.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/control.h"
#include "platform/gametext.h"
#include "platform/graphics.h"

namespace ui {

inline QColor ToQColor(Color c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

inline Color FromQColor(const QColor& c) { return Rgb(c.red(), c.green(), c.blue()); }

// Shift_JIS bytes to text, each text on its own (sjis.cpp).
QString DecodeSjis(std::string_view sjis);

// The game's bytes to text (Shift_JIS in the Japanese game, UTF-8 in every other), each text on
// its own (gametext.cpp).
QString DecodeGame(std::string_view bytes);

inline QString FromGame(const std::string& bytes) { return DecodeGame(bytes); }

inline std::string ToGame(const QString& text) { return GameFromUtf8(text.toStdString()); }

// The toolkit font that shows a font; one per face and size, shared.
const QFont& ToQFont(const Font& font);

// A widget that shows its text in a font: its face and size, and its colour as the palette's
// role for that text (Text for a box's text, ButtonText for a button's caption).
inline void ShowInFont(QWidget& w, const Font& font, QPalette::ColorRole role) {
  w.setFont(ToQFont(font));
  QPalette p = w.palette();
  p.setColor(role, ToQColor(font.color));
  w.setPalette(p);
}

// The distance from the top of a line to its baseline that puts a full-width character's box at
// the top of the line, so that a row as high as the font shows the whole character.
int FullWidthAscent(const QFont& font);

// A Windows key code of the keys the game looks at as the toolkit's key code, and back; 0 for a
// key the layer does not know (edit.cpp).
int QtKey(std::uint16_t windowsKey);
std::uint16_t WindowsKey(int qtKey);

inline Qt::MouseButton ToQtButton(MouseButton b) {
  return b == MouseButton::Right    ? Qt::RightButton
         : b == MouseButton::Middle ? Qt::MiddleButton
                                    : Qt::LeftButton;
}

inline MouseButton FromQtButton(Qt::MouseButton b) {
  return b == Qt::RightButton    ? MouseButton::Right
         : b == Qt::MiddleButton ? MouseButton::Middle
                                 : MouseButton::Left;
}

}  // namespace ui
