#include <QFontDatabase>
#include <QFontMetrics>
#include <map>
#include <tuple>

#include "platform/internal/qtsupport.h"
#include "platform/language.h"

namespace ui {

#ifdef _WIN32
namespace {

// Windows has the layout's own Japanese faces where its Japanese fonts are installed.
bool SystemHas(const char* family) { return QFontDatabase::hasFamily(QString::fromLatin1(family)); }

}  // namespace
#endif

std::string InstalledFamily(const std::string& windowsName) {
#ifdef _WIN32
  static const bool gothic = SystemHas("MS Gothic");
  static const bool pGothic = SystemHas("MS PGothic");
  if (windowsName == "ＭＳ ゴシック" && gothic) return "MS Gothic";
  if (windowsName == "ＭＳ Ｐゴシック" && pGothic) return "MS PGothic";
#endif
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

std::vector<std::string> ShownFamilies(const Font& font) {
  const std::string& windowsName = font.name;
  std::vector<std::string> families;
  // A language in letters shows its texts in a Latin face of its own (the table's), made for the
  // screen at small sizes; the Japanese faces stay behind it for any character it lacks. The
  // pop-style title face and the countdown's digits have Latin letters of their own.
  const char* latin = CurrentLanguage().row().latinFace;
  if (latin && !font.figures && (windowsName == "ＭＳ ゴシック" || windowsName == "ＭＳ Ｐゴシック"))
    families.push_back(latin);
  families.push_back(InstalledFamily(windowsName));
  // The Japanese family stays behind every other family, so no glyph falls back to another font.
  // Named once: a family named behind itself would add nothing but a search of the installed
  // fonts for what stands behind it, made for each face and writing system at its first use.
  if (families.back() != "IPAGothic") families.push_back("IPAGothic");
  return families;
}

namespace {

QFont MakeQFont(const Font& font) {
  QFont f;
  QStringList families;
  for (const std::string& family : ShownFamilies(font)) families << QString::fromStdString(family);
  f.setFamilies(families);
  f.setPixelSize(font.pixelHeight());
  f.setBold(font.bold);
  f.setItalic(font.italic);
  f.setStyleStrategy(QFont::PreferMatch);
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

}  // namespace

const QFont& ToQFont(const Font& font) {
  // Made once per face and size and shared by every component that shows it: a font is resolved
  // against the installed ones at its first use, and a shared one only once.
  using Key = std::tuple<std::string, int, bool, bool, std::size_t, bool>;
  // Kept to the end of the program (never destroyed after the toolkit).
  static auto* made = new std::map<Key, QFont>;
  const Key key{font.name,   font.pixelHeight(),        font.bold,
                font.italic, CurrentLanguage().index(), font.figures};
  auto it = made->find(key);
  if (it == made->end()) it = made->emplace(key, MakeQFont(font)).first;
  return it->second;
}

int TextWidth(const Font& font, const std::string& sjis) {
  return QFontMetrics(ToQFont(font)).horizontalAdvance(DecodeGame(sjis));
}

int FullWidthAscent(const QFont& font) {
  // A full-width ideograph fills the character box; its ink top is where the box starts. Measured
  // once per font: rows and lines ask at every paint.
  static std::map<QString, int> measured;
  const QString key = font.key();
  auto it = measured.find(key);
  if (it == measured.end())
    it = measured.emplace(key, -QFontMetrics(font).tightBoundingRect(QStringLiteral("国")).top()).first;
  return it->second;
}

}  // namespace ui
