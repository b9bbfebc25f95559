// mkdat: turns a readable UTF-8 source into one of the game's data files (one field per line, every
// line ending CR LF) in one language of the game: in Japanese as Shift_JIS, the game's files as they
// always were; in any other language as UTF-8.
//
//   mkdat [--lang CODE] SOURCE OUTPUT FIELD...
//
// CODE is a code of the table of languages (src/platform/languages.cpp), ja when none is given.
// Each FIELD is name:type, type one of text (the same in every language, such as a file name),
// words (a text the player reads, written in every language), number (signed 32-bit decimal) or
// byte (0 to 255); the fields are written in this order, row after row.
//
// The source holds the rows in order, each opened by its row number in brackets and followed by
// one "key: value" line per field, every field present; a words field has its text in each other
// language in the key with the language's code after it:
//
//   # a comment (only at the start of a line)
//   [0]
//   name: 燃料棒
//   name.en: Fuel rod
//   name.fr: Barre de combustible
//   file: rod.bmp
//   kind: 1
//
// The value is everything after the colon and one blank, kept exactly (further blanks included);
// an empty value gives an empty line. Blank lines and comments between rows are ignored. Rows must
// be numbered 0, 1, 2, ... and there may be at most 256. A words field whose Japanese is empty
// leaves every other language out (they are empty too); one whose Japanese is not needs a text that
// is not in each language without a fallback, whichever language's file is made, so that the
// files always hold the same rows. A language with a fallback that lacks a text takes its
// fallback's, with a warning that names the line (its translation is under way). Any text that the
// file's encoding cannot hold, a missing, repeated or unknown key (a code the table does not hold),
// or a malformed number stops the tool with a message naming the source line, and no output is
// written.
#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/language.h"
#include "wholefile.h"

namespace {

constexpr int kMaxRows = 256;

enum class Type { Text, Words, Number, Byte };

struct Field {
  std::string key;
  Type type;
};

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

Field ParseField(const std::string& spec) {
  const std::size_t colon = spec.find(':');
  if (colon == std::string::npos || colon == 0) throw Failure("bad field \"" + spec + "\" (want name:type)");
  const std::string type = spec.substr(colon + 1);
  Field field{spec.substr(0, colon), Type::Text};
  if (type == "text")
    field.type = Type::Text;
  else if (type == "words")
    field.type = Type::Words;
  else if (type == "number")
    field.type = Type::Number;
  else if (type == "byte")
    field.type = Type::Byte;
  else
    throw Failure("bad type in field \"" + spec + "\" (text, words, number or byte)");
  return field;
}

bool ParseInt(const std::string& s, std::int64_t low, std::int64_t high) {
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  if (i == s.size()) return false;
  std::int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
    if (v > std::int64_t{1} << 40) return false;
  }
  if (negative) v = -v;
  return v >= low && v <= high;
}

class Converter {
 public:
  Converter(std::string sourceName, std::vector<Field> fields, ui::Language language)
      : source_(std::move(sourceName)), fields_(std::move(fields)), language_(language) {}

  std::string Convert(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
      ++lineNo_;
      if (line.find('\r') != std::string::npos) Fail("carriage return in the source (use LF line ends)");
      if (line.empty() || line[0] == '#') continue;
      if (line[0] == '[') {
        StartRow(line);
        continue;
      }
      if (row_ < 0) Fail("a field before the first [row]");
      const std::size_t colon = line.find(':');
      if (colon == std::string::npos) Fail("expected \"key: value\"");
      const std::string key = line.substr(0, colon);
      std::string value = line.substr(colon + 1);
      if (!value.empty() && value[0] == ' ') value.erase(0, 1);
      SetField(key, value);
    }
    FinishRow();
    return out_;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw Failure(source_ + ":" + std::to_string(lineNo_) + ": " + what);
  }

  void StartRow(const std::string& line) {
    FinishRow();
    const std::size_t close = line.find(']');
    if (close == std::string::npos || close + 1 != line.size()) Fail("expected \"[row]\"");
    const std::string number = line.substr(1, close - 1);
    if (!ParseInt(number, 0, kMaxRows - 1)) Fail("bad row number \"" + number + "\"");
    const int row = std::stoi(number);
    if (row != row_ + 1) Fail("row " + number + " out of order (expected " + std::to_string(row_ + 1) + ")");
    row_ = row;
    rowLine_ = lineNo_;
  }

  void SetField(const std::string& key, const std::string& value) {
    const Field* field = nullptr;
    for (const Field& f : fields_) {
      if (f.key == key) field = &f;
      if (f.type == Type::Words)
        for (const ui::LanguageRow& row : ui::Language::Table())
          if (row.code != std::string(ui::Language::Japanese().code()) && TranslatedKey(f, row.code) == key)
            field = &f;
    }
    if (field == nullptr) Fail("unknown key \"" + key + "\"");
    if (values_.count(key) != 0) Fail("key \"" + key + "\" given twice in row " + std::to_string(row_));
    if (field->type == Type::Number && !ParseInt(value, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max())) {
      Fail("\"" + value + "\" is not a signed 32-bit number");
    }
    if (field->type == Type::Byte && !ParseInt(value, 0, 255))
      Fail("\"" + value + "\" is not a number from 0 to 255");
    const QString text = QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
    if (text.toUtf8().toStdString() != value) Fail("the text is not valid UTF-8");
    if (value.find('\x1A') != std::string::npos) Fail("the text holds the end-of-data byte 1A");
    // A Japanese text, or one the same in every language, goes into the Japanese file too.
    const bool inJapanese = key == field->key;
    if (inJapanese) {
      QStringEncoder encoder("CP932");
      const QByteArray bytes = encoder(text);
      if (encoder.hasError()) Fail("Shift_JIS cannot hold \"" + value + "\"");
    }
    values_[key] = {value, lineNo_};
  }

  static std::string TranslatedKey(const Field& f, const char* code) { return f.key + "." + code; }

  // The text in the file's bytes: Shift_JIS in Japanese (checked when it was read), else UTF-8.
  std::string Encode(const std::string& utf8) const {
    if (!language_.isJapanese()) return utf8;
    QStringEncoder encoder("CP932");
    return QByteArray(encoder(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))))
        .toStdString();
  }

  // The text of a words field in a language: its own, else its fallback's (warned), else none.
  std::optional<std::string> InLanguage(const Field& f, ui::Language language, bool warn) const {
    std::optional<ui::Language> from = language;
    for (int hops = 0; from && hops < 8; ++hops) {
      const auto it = values_.find(TranslatedKey(f, from->code()));
      if (it != values_.end() && !it->second.text.empty()) {
        if (*from != language && warn)
          std::fprintf(stderr, "%s:%d: warning: row %d has no \"%s\"; it takes \"%s\"\n", source_.c_str(),
                       rowLine_, row_, TranslatedKey(f, language.code()).c_str(),
                       TranslatedKey(f, from->code()).c_str());
        return it->second.text;
      }
      const char* fallback = from->row().fallback;
      from = fallback ? ui::Language::Find(fallback) : std::nullopt;
    }
    return std::nullopt;
  }

  [[noreturn]] void FailRow(const std::string& what) const {
    throw Failure(source_ + ":" + std::to_string(rowLine_) + ": row " + std::to_string(row_) + " " + what);
  }

  void FinishRow() {
    if (row_ < 0) return;
    for (const Field& f : fields_) {
      const auto it = values_.find(f.key);
      if (it == values_.end()) FailRow("has no \"" + f.key + "\"");
      std::string value = it->second.text;
      if (f.type == Type::Words) {
        for (const ui::LanguageRow& row : ui::Language::Table()) {
          const ui::Language other = ui::Language::Named(row.code);
          if (other.isJapanese()) continue;
          const std::string key = TranslatedKey(f, row.code);
          const auto given = values_.find(key);
          const bool has = given != values_.end() && !given->second.text.empty();
          if (value.empty() && has) FailRow("gives \"" + key + "\" for an empty \"" + f.key + "\"");
          if (!value.empty() && !InLanguage(f, other, false))
            FailRow("has no \"" + key + "\" (the " + row.name + " of \"" + f.key + "\")");
        }
        if (!language_.isJapanese() && !value.empty()) value = *InLanguage(f, language_, true);
      }
      out_ += Encode(value);
      out_ += "\r\n";
    }
    values_.clear();
  }

  std::string source_;
  std::vector<Field> fields_;
  struct Value {
    std::string text;
    int line;
  };
  std::map<std::string, Value> values_;
  ui::Language language_;
  std::string out_;
  int row_ = -1;
  int rowLine_ = 0;
  int lineNo_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  ui::Language language = ui::Language::Japanese();
  if (argc > 2 && std::string(argv[1]) == "--lang") {
    const std::optional<ui::Language> named = ui::Language::Find(argv[2]);
    if (!named) {
      std::fprintf(stderr, "mkdat: --lang takes one of %s, not \"%s\"\n", ui::LanguageCodes().c_str(),
                   argv[2]);
      return 2;
    }
    language = *named;
    first = 3;
  }
  if (argc < first + 3) {
    std::fprintf(stderr,
                 "usage: mkdat [--lang %s] SOURCE OUTPUT FIELD...  (FIELD = name:text|words|number|byte)\n",
                 ui::LanguageCodes().c_str());
    return 2;
  }
  const std::string sourcePath = argv[first];
  const std::string outputPath = argv[first + 1];
  try {
    QStringEncoder probe("CP932");
    if (!probe.isValid()) throw Failure("this Qt has no CP932 (Shift_JIS) encoder");
    std::vector<Field> fields;
    for (int i = first + 2; i < argc; ++i) fields.push_back(ParseField(argv[i]));

    std::ifstream in(sourcePath, std::ios::binary);
    if (!in) throw Failure("cannot open " + sourcePath);
    std::ostringstream text;
    text << in.rdbuf();

    const std::string bytes = Converter(sourcePath, fields, language).Convert(text.str());

    if (!content::WriteWholeFile(outputPath, bytes)) throw Failure("cannot write " + outputPath);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mkdat: %s\n", e.what());
    return 1;
  }
  return 0;
}
