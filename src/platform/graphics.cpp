#include <QFontMetrics>
#include <map>

#include "platform/internal/qtsupport.h"

namespace ui {

std::string InstalledFamily(const std::string& windowsName) {
  // Japanese fonts map to the IPA fonts, designed to the same metrics; the pop-style title font
  // to RocknRoll One; the countdown's stroke font to IPAGothic, whose half-width digits keep
  // "00:04:58" inside the 100-pixel clock as the narrow stroke font did.
  static const std::map<std::string, std::string> families = {
      {"ＭＳ ゴシック", "IPAGothic"},
      {"ＭＳ Ｐゴシック", "IPAPGothic"},
      {"ＦＡ ポップＢ", "RocknRoll One"},
      {"Modern", "IPAGothic"},
  };
  const auto it = families.find(windowsName);
  return it != families.end() ? it->second : std::string("IPAPGothic");
}

Font GothicFont(int height, bool bold, Color color, bool italic) {
  Font f;
  f.name = "ＭＳ ゴシック";
  f.height = height;
  f.bold = bold;
  f.italic = italic;
  f.color = color;
  return f;
}

QFont ToQFont(const Font& font) {
  QFont f;
  // The Japanese family stays behind every family, so no glyph falls back to another font.
  f.setFamilies({QString::fromStdString(InstalledFamily(font.name)), QStringLiteral("IPAGothic")});
  f.setPixelSize(font.pixelHeight());
  f.setBold(font.bold);
  f.setItalic(font.italic);
  f.setStyleStrategy(QFont::PreferMatch);
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

int FullWidthAscent(const QFont& font) {
  // A full-width ideograph fills the character box; its ink top is where the box starts.
  return -QFontMetrics(font).tightBoundingRect(QStringLiteral("国")).top();
}

}  // namespace ui
