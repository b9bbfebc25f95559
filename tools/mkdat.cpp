// mkdat: turns a readable UTF-8 source into one of the game's data files (Shift_JIS, one field per
// line, every line ending CR LF), in Japanese or in English.
//
//   mkdat [--lang ja|en] SOURCE OUTPUT FIELD...
//
// Each FIELD is name:type, type one of text (the same in both languages, such as a file name),
// words (a text the player reads, written in both languages), number (signed 32-bit decimal) or
// byte (0 to 255); the fields are written in this order, row after row.
//
// The source holds the rows in order, each opened by its row number in brackets and followed by
// one "key: value" line per field, every field present; a words field has its English in the key
// with ".en" after it:
//
//   # a comment (only at the start of a line)
//   [0]
//   name: 燃料棒
//   name.en: Fuel rod
//   file: rod.bmp
//   kind: 1
//
// The value is everything after the colon and one blank, kept exactly (further blanks included);
// an empty value gives an empty line. Blank lines and comments between rows are ignored. Rows must
// be numbered 0, 1, 2, ... and there may be at most 256. A words field whose Japanese is empty may
// leave its English out (it is empty too); one whose Japanese is not needs an English that is not,
// in either language's file, so that the two files always hold the same rows. Any text that
// Shift_JIS cannot hold, a missing, repeated or unknown key, or a malformed number stops the tool
// with a message naming the source line, and no output is written.
#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kMaxRows = 256;

enum class Type { Text, Words, Number, Byte };

constexpr const char* kEnglishKey = ".en";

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
  Converter(std::string sourceName, std::vector<Field> fields, bool english)
      : source_(std::move(sourceName)), fields_(std::move(fields)), english_(english) {}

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
      if (f.key == key || (f.type == Type::Words && f.key + kEnglishKey == key)) field = &f;
    }
    if (field == nullptr) Fail("unknown key \"" + key + "\"");
    if (values_.count(key) != 0) Fail("key \"" + key + "\" given twice in row " + std::to_string(row_));
    if (field->type == Type::Number && !ParseInt(value, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max())) {
      Fail("\"" + value + "\" is not a signed 32-bit number");
    }
    if (field->type == Type::Byte && !ParseInt(value, 0, 255))
      Fail("\"" + value + "\" is not a number from 0 to 255");
    values_[key] = Encode(value);
  }

  std::string Encode(const std::string& utf8) const {
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    if (text.toUtf8().toStdString() != utf8) Fail("the text is not valid UTF-8");
    QStringEncoder encoder("CP932");
    const QByteArray bytes = encoder(text);
    if (encoder.hasError()) Fail("Shift_JIS cannot hold \"" + utf8 + "\"");
    if (bytes.contains('\x1A')) Fail("the text holds the end-of-data byte 1A");
    return bytes.toStdString();
  }

  [[noreturn]] void FailRow(const std::string& what) const {
    throw Failure(source_ + ":" + std::to_string(rowLine_) + ": row " + std::to_string(row_) + " " + what);
  }

  void FinishRow() {
    if (row_ < 0) return;
    for (const Field& f : fields_) {
      const auto it = values_.find(f.key);
      if (it == values_.end()) FailRow("has no \"" + f.key + "\"");
      std::string value = it->second;
      if (f.type == Type::Words) {
        const std::string englishKey = f.key + kEnglishKey;
        const auto english = values_.find(englishKey);
        const bool hasEnglish = english != values_.end() && !english->second.empty();
        if (!value.empty() && !hasEnglish)
          FailRow("has no \"" + englishKey + "\" (the English of \"" + f.key + "\")");
        if (value.empty() && hasEnglish)
          FailRow("gives \"" + englishKey + "\" for an empty \"" + f.key + "\"");
        if (english_) value = hasEnglish ? english->second : std::string();
      }
      out_ += value;
      out_ += "\r\n";
    }
    values_.clear();
  }

  std::string source_;
  std::vector<Field> fields_;
  std::map<std::string, std::string> values_;
  bool english_;
  std::string out_;
  int row_ = -1;
  int rowLine_ = 0;
  int lineNo_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  bool english = false;
  if (argc > 2 && std::string(argv[1]) == "--lang") {
    const std::string lang = argv[2];
    if (lang != "ja" && lang != "en") {
      std::fprintf(stderr, "mkdat: --lang takes ja or en, not \"%s\"\n", argv[2]);
      return 2;
    }
    english = lang == "en";
    first = 3;
  }
  if (argc < first + 3) {
    std::fprintf(
        stderr,
        "usage: mkdat [--lang ja|en] SOURCE OUTPUT FIELD...  (FIELD = name:text|words|number|byte)\n");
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

    const std::string bytes = Converter(sourcePath, fields, english).Convert(text.str());

    const std::string partPath = outputPath + ".part";
    {
      std::ofstream out(partPath, std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      out.close();
      if (!out) {
        std::remove(partPath.c_str());
        throw Failure("cannot write " + outputPath);
      }
    }
    if (std::rename(partPath.c_str(), outputPath.c_str()) != 0) {
      std::remove(partPath.c_str());
      throw Failure("cannot write " + outputPath);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mkdat: %s\n", e.what());
    return 1;
  }
  return 0;
}
