#include "app/recording.h"

#include <charconv>
#include <cstdio>
#include <iterator>
#include <sstream>

#include "app/options.h"
#include "platform/files.h"
#include "platform/language.h"

namespace {

constexpr const char* kMagic = "rako-recording 1";
constexpr std::uint64_t kFnvBasis = 0xcbf29ce484222325ULL;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ULL;

// The files a run starts from: the three data files and the save.
constexpr const char* kSaveFile = "mydata.dat";
constexpr const char* kMarkedFiles[] = {"item.dat", "pic.dat", "stage1.dat", kSaveFile};

// No window or component of the program numbers this high.
constexpr int kMostIndex = 10000;

std::uint64_t Fnv(std::uint64_t h, const std::string& bytes) {
  for (const char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= kFnvPrime;
  }
  return h;
}

const struct {
  ui::InputKind kind;
  const char* name;
} kKinds[] = {
    {ui::InputKind::Click, "click"},        {ui::InputKind::LabelPress, "label"},
    {ui::InputKind::ListPress, "list"},     {ui::InputKind::ListSelect, "select"},
    {ui::InputKind::EditKey, "key"},        {ui::InputKind::EditText, "text"},
    {ui::InputKind::CloseRequest, "close"}, {ui::InputKind::Answer, "answer"},
};

std::string Hex(std::uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

std::string HexBytes(const std::string& bytes) {
  if (bytes.empty()) return "-";
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

std::string Mark(const std::optional<std::uint64_t>& hash) { return hash ? Hex(*hash) : "none"; }

// Reads a whole field as a number of type T; false when it is not one.
template <typename T>
bool Whole(const std::string& field, T& out, int base = 10) {
  if (field.empty()) return false;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), out, base);
  return ec == std::errc() && end == field.data() + field.size();
}

bool ReadMark(const std::string& field, std::optional<std::uint64_t>& out) {
  if (field == "none") {
    out.reset();
    return true;
  }
  std::uint64_t v = 0;
  if (field.size() != 16 || !Whole(field, v, 16)) return false;
  out = v;
  return true;
}

bool ReadHexBytes(const std::string& field, std::string& out) {
  out.clear();
  if (field == "-") return true;
  if (field.empty() || field.size() % 2 != 0) return false;
  for (std::size_t i = 0; i < field.size(); i += 2) {
    unsigned v = 0;
    if (!Whole(field.substr(i, 2), v, 16)) return false;
    out += static_cast<char>(v);
  }
  return true;
}

std::vector<std::string> Fields(const std::string& line) {
  std::istringstream in(line);
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

std::string JoinedLine(const std::vector<std::string>& fields) {
  std::string s;
  for (const std::string& f : fields) s += (s.empty() ? "" : " ") + f;
  return s;
}

// Reads one entry line ("input ..." or "start ..."); an error message, or empty.
std::string ReadEntry(const std::vector<std::string>& f, RecordEntry& e) {
  if (f[0] == "start") {
    if (f.size() != 3 || !Whole(f[1], e.input.time) || !Whole(f[2], e.seed))
      return TU("start の行にはゲーム時刻と乱数の種が要ります", "a start needs its game time and its seed");
    e.start = true;
    return {};
  }
  if (f.size() != 8) return TU("input の行には八つの欄が要ります", "an input needs eight fields");
  ui::Input& in = e.input;
  if (!Whole(f[1], in.time) || in.time < 0)
    return ui::Fill(TU("「%1」はゲーム時刻ではありません", "\"%1\" is not a game time"), {f[1]});
  bool known = false;
  for (const auto& k : kKinds)
    if (f[2] == k.name) {
      in.kind = k.kind;
      known = true;
    }
  if (!known)
    return ui::Fill(TU("「%1」は入力の種類ではありません", "\"%1\" is not a kind of input"), {f[2]});
  if (!Whole(f[3], in.form) || !Whole(f[4], in.control) || in.form < -1 || in.form > kMostIndex ||
      in.control < -1 || in.control > kMostIndex)
    return ui::Fill(TU("窓と部品は -1 から %1 までの数でなければなりません",
                       "the window and the component must be numbers from -1 to %1"),
                    {std::to_string(kMostIndex)});
  if (!Whole(f[5], in.value) || !Whole(f[6], in.extra))
    return TU("二つの値は整数でなければなりません", "the two values must be whole numbers");
  if (!ReadHexBytes(f[7], in.text))
    return ui::Fill(TU("「%1」は十六進で書いた文字列ではありません", "\"%1\" is not a text in hexadecimal"),
                    {f[7]});
  return {};
}

}  // namespace

std::optional<std::uint64_t> HashFile(const std::string& utf8Path) {
  std::ifstream in(utf8Path, std::ios::binary);
  if (!in) return std::nullopt;
  std::uint64_t h = kFnvBasis;
  char buf[1 << 14];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    h = Fnv(h, std::string(buf, static_cast<std::size_t>(in.gcount())));
    if (in.eof()) break;
  }
  if (in.bad()) return std::nullopt;
  return h;
}

std::vector<FileMark> MarkProgramFiles() {
  std::vector<FileMark> marks;
  for (const char* name : kMarkedFiles)
    marks.push_back(
        {name, HashFile(name == std::string(kSaveFile) ? ui::SavePath(name) : ui::ProgramPath(name))});
  return marks;
}

std::string HeaderMismatch(const RecordHeader& recorded, const std::string& version) {
  if (recorded.version != version)
    return ui::Fill(TU("rako %1 で記録されたもので、これは rako %2 です",
                       "it was recorded by rako %1, and this is rako %2"),
                    {recorded.version, version});
  const std::vector<FileMark> here = MarkProgramFiles();
  for (const FileMark& r : recorded.files) {
    for (const FileMark& h : here) {
      if (h.name != r.name || h == r) continue;
      if (!r.hash)
        return ui::Fill(TU("%1 がここにはありますが、記録した遊びはそれなしで始まりました",
                           "%1 exists here, and the recorded run started without it"),
                        {h.name});
      if (!h.hash)
        return ui::Fill(TU("%1 がここにはありませんが、記録した遊びはそれがあって始まりました",
                           "%1 is missing here, and the recorded run started with one"),
                        {h.name});
      return ui::Fill(TU("%1 は記録した遊びが始まったときのものと違います",
                         "%1 is not the one the recorded run started from"),
                      {h.name});
    }
  }
  return {};
}

std::optional<Recording> ReadRecording(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  const auto unreadable = [&] {
    error = ui::Fill(TU("記録 %1 を読めません", "cannot read the recording %1"), {path});
    return std::nullopt;
  };
  if (!in) return unreadable();
  const auto damaged = [&](int lineNo, const std::string& why) {
    const std::string where =
        lineNo > 0 ? ui::Fill(TU("%1 行目：", "line %1: "), {std::to_string(lineNo)}) : std::string();
    error = ui::Fill(TU("%1 は壊れています：%2%3", "%1 is damaged: %2%3"), {path, where, why});
    return std::nullopt;
  };
  Recording rec;
  std::uint64_t sum = kFnvBasis;
  bool ended = false;
  bool seenStored = false;
  std::string raw;
  int lineNo = 0;
  std::int64_t lastTime = 0;
  int marksFrom = 4;
  while (std::getline(in, raw)) {
    ++lineNo;
    if (ended)
      return damaged(lineNo, TU("end の行のあとには何も続けられません", "nothing may follow the end"));
    if (in.eof()) return damaged(lineNo, TU("最後の行が途中で切れています", "the last line is cut off"));
    const std::vector<std::string> f = Fields(raw);
    // Every line is written with single spaces and no blanks around; anything else was altered.
    if (f.empty() || JoinedLine(f) != raw)
      return damaged(lineNo, TU("行が書かれたときの形をしていません", "the line is not laid out as written"));
    if (lineNo == 1) {
      if (raw != kMagic)
        return damaged(lineNo, TU("ラコの記録ではありません", "this is not a rako recording"));
    } else if (lineNo == 2) {
      if (f.size() != 2 || f[0] != "version")
        return damaged(lineNo, TU("版の行がありません", "the version is missing"));
      rec.header.version = f[1];
    } else if (lineNo == 3) {
      if (f.size() != 2 || f[0] != "seed" || !Whole(f[1], rec.header.seed))
        return damaged(lineNo, TU("乱数の種の行がありません", "the seed is missing"));
    } else if (lineNo == 4 && f[0] == "lang") {
      // A run in Japanese has no such line: its recording reads as before the game spoke English.
      const std::optional<ui::Language> language =
          f.size() == 2 ? LanguageNamed(f[1]) : std::optional<ui::Language>();
      if (!language || *language == ui::Language::Japanese)
        return damaged(lineNo, TU("言語が en ではありません", "the language is not en"));
      rec.header.language = *language;
      marksFrom = 5;
    } else if (lineNo < marksFrom + static_cast<int>(std::size(kMarkedFiles))) {
      FileMark m;
      m.name = kMarkedFiles[lineNo - marksFrom];
      if (f.size() != 3 || f[0] != "file" || f[1] != m.name || !ReadMark(f[2], m.hash))
        return damaged(lineNo, ui::Fill(TU("%1 の印がありません", "the mark of %1 is missing"), {m.name}));
      rec.header.files.push_back(m);
    } else if (f[0] == "end") {
      std::uint64_t want = 0;
      if (f.size() != 2 || f[1].size() != 16 || !Whole(f[1], want, 16))
        return damaged(
            lineNo, TU("検査合計が十六進 16 桁ではありません", "the checksum is not 16 hexadecimal digits"));
      if (!seenStored)
        return damaged(lineNo, TU("保存されたゲームの印がありません", "the stored game's mark is missing"));
      if (want != sum)
        return damaged(lineNo, TU("検査合計がファイルの中身と合いません",
                                  "the checksum does not match what the file holds"));
      ended = true;
      continue;
    } else if (seenStored) {
      return damaged(lineNo, TU("保存されたゲームの印のあとには end の行しか続けられません",
                                "only the end may follow the stored game's mark"));
    } else if (f[0] == "stored") {
      if (f.size() != 2 || !ReadMark(f[1], rec.stored))
        return damaged(lineNo, TU("保存されたゲームの印がハッシュ値でも「none」でもありません",
                                  "the stored game's mark is not a hash or \"none\""));
      seenStored = true;
    } else if (f[0] == "input" || f[0] == "start") {
      RecordEntry e;
      if (const std::string why = ReadEntry(f, e); !why.empty()) return damaged(lineNo, why);
      if (e.input.time < lastTime)
        return damaged(lineNo, TU("ゲーム時刻が前に戻っています", "the game time goes back"));
      lastTime = e.input.time;
      rec.entries.push_back(e);
    } else {
      return damaged(
          lineNo,
          ui::Fill(TU("「%1」は記録の行ではありません", "\"%1\" is not a line of a recording"), {f[0]}));
    }
    sum = Fnv(sum, raw + "\n");
  }
  if (in.bad()) return unreadable();
  if (!ended)
    return damaged(0, TU("end の行がないまま途中で終わっています（記録した遊びは終わりまで行きませんでした）",
                         "it ends early, without its end line (the recorded run did not finish)"));
  return rec;
}

bool RecordWriter::open(const std::string& path, const RecordHeader& header, std::string& error) {
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) {
    error = ui::Fill(TU("記録 %1 を書けません", "cannot write the recording %1"), {path});
    return false;
  }
  sum_ = kFnvBasis;
  line(kMagic);
  line("version " + header.version);
  line("seed " + std::to_string(header.seed));
  if (header.language != ui::Language::Japanese)
    line(std::string("lang ") + ui::LanguageCode(header.language));
  for (const FileMark& m : header.files) line("file " + m.name + " " + Mark(m.hash));
  return true;
}

void RecordWriter::input(const ui::Input& in) {
  const char* kind = "click";
  for (const auto& k : kKinds)
    if (k.kind == in.kind) kind = k.name;
  line("input " + std::to_string(in.time) + " " + kind + " " + std::to_string(in.form) + " " +
       std::to_string(in.control) + " " + std::to_string(in.value) + " " + std::to_string(in.extra) + " " +
       HexBytes(in.text));
}

void RecordWriter::start(std::int64_t time, std::uint64_t seed) {
  line("start " + std::to_string(time) + " " + std::to_string(seed));
}

bool RecordWriter::finish(const std::optional<std::uint64_t>& stored) {
  line("stored " + Mark(stored));
  out_ << "end " << Hex(sum_) << "\n";
  out_.flush();
  const bool good = static_cast<bool>(out_);
  out_.close();
  return good;
}

void RecordWriter::line(const std::string& text) {
  out_ << text << "\n";
  // Line by line, so that what a crashed run did stays on file.
  out_.flush();
  sum_ = Fnv(sum_, text + "\n");
}
