/*
 * Writes the inputs of a run to a text file, a line each under a running checksum, and reads such
 * a file back. A writer's open puts down the header, input and start add entries, and finish adds
 * the stored mark and the checksum, without which the file is refused. RecordingReader goes
 * through the file twice: open takes one Pass to the end to check it, then rewinds, and next hands
 * out entries from a second Pass. Pass::Step holds the grammar for both, and HeaderMismatch tells
 * whether this program and its files fit the recording.
 */
#include "app/recording.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <string_view>
#include <system_error>

#include "app/options.h"
#include "game/datafiles.h"
#include "game/savefile.h"
#include "platform/files.h"
#include "platform/inputfile.h"
#include "platform/language.h"
#include "platform/quote.h"

namespace {

constexpr const char* kMagic = "rako-recording 1";
constexpr std::uint64_t kFnvBasis = 0xcbf29ce484222325ULL;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ULL;

// The files a run starts from: the data files of its language and the save.
std::vector<std::string> MarkedFiles(ui::Language language) {
  // The order is part of the file format: Step expects the file lines with these names in this
  // order, so a change here makes it refuse recordings written before.
  std::vector<std::string> names;
  for (const char* name : kDataFileNames) names.push_back(DataFileName(name, language));
  names.emplace_back(kSaveFileName);
  return names;
}

// No window or component of the program numbers this high.
constexpr int kMostIndex = 10000;

// Takes the hash so far and returns it carried on, so that a text hashed in pieces gives the same
// value as hashed at once; HashFile and the line checksum rest on this. The cast keeps bytes from
// 0x80 up from being sign-extended and flipping the high bits of h.
std::uint64_t Fnv(std::uint64_t h, std::string_view bytes) {
  for (const char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= kFnvPrime;
  }
  return h;
}

// The words are the file format, used by both the writer and ReadEntry: a new kind needs a row
// here, and a renamed word makes old recordings unreadable.
const struct {
  ui::InputKind kind;
  const char* name;
} kKinds[] = {
    {ui::InputKind::Click, "click"},         {ui::InputKind::LabelPress, "label"},
    {ui::InputKind::ListPress, "list"},      {ui::InputKind::ListSelect, "select"},
    {ui::InputKind::EditKey, "key"},         {ui::InputKind::EditText, "text"},
    {ui::InputKind::CloseRequest, "close"},  {ui::InputKind::Answer, "answer"},
    {ui::InputKind::WindowKey, "windowkey"},
};

// Sixteen digits and the closing null fill the 17 bytes. The leading zeros matter, as the reader
// takes a hash of exactly 16 digits only.
std::string Hex(std::uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// Writing text as hex keeps its blanks and line ends from splitting the line: "A " becomes "4120".
// Empty text becomes "-", because Fields refuses an empty field.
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

// A missing file and an empty one stay apart: the first is "none", the second the hash of no
// bytes, "cbf29ce484222325".
std::string Mark(const std::optional<std::uint64_t>& hash) { return hash ? Hex(*hash) : "none"; }

// The codes a lang line may give: every language but the Japanese, which has none.
std::string OtherLanguages() {
  std::string codes;
  for (const ui::LanguageRow& row : ui::Language::Table())
    if (row.code != std::string_view(ui::Language::Japanese().code()))
      codes += (codes.empty() ? "" : "|") + std::string(row.code);
  return codes;
}

// Reads a whole field as a number of type T; false when it is not one.
template <typename T>
bool Whole(std::string_view field, T& out, int base = 10) {
  // The end check refuses trailing characters, and from_chars itself refuses leading blanks, a
  // plus sign and values too large for T. On "12x" out already holds 12 when false comes back, so
  // a caller must not use it then.
  if (field.empty()) return false;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), out, base);
  return ec == std::errc() && end == field.data() + field.size();
}

bool ReadMark(std::string_view field, std::optional<std::uint64_t>& out) {
  if (field == "none") {
    out.reset();
    return true;
  }
  std::uint64_t v = 0;
  // The length is checked first because from_chars would also take fewer digits. The value goes to
  // a local, so out is unchanged when the field is bad.
  if (field.size() != 16 || !Whole(field, v, 16)) return false;
  out = v;
  return true;
}

bool ReadHexBytes(std::string_view field, std::string& out) {
  out.clear();
  if (field == "-") return true;
  if (field.empty() || field.size() % 2 != 0) return false;
  for (std::size_t i = 0; i < field.size(); i += 2) {
    // Unsigned, so that a pair such as "-1" is refused instead of being read as a negative number.
    unsigned v = 0;
    if (!Whole(field.substr(i, 2), v, 16)) return false;
    out += static_cast<char>(v);
  }
  return true;
}

// The fields of a line as the program writes it: words with one space between them. False for any
// other layout (no words, blanks at either end, two blanks, tabs, a CR).
bool Fields(std::string_view line, std::vector<std::string_view>& fields) {
  // The words are views into the line's own buffer and hold only as long as it does.
  fields.clear();
  std::size_t start = 0;
  for (;;) {
    const std::size_t space = line.find(' ', start);
    const std::string_view word =
        line.substr(start, space == std::string_view::npos ? line.npos : space - start);
    // One test catches a leading, a doubled and a trailing blank, and an empty line. In "a  b" the
    // second search starts at 2 and finds the blank at 2, a word of length 0; after "a " the start
    // equals the length, which substr allows and answers with nothing.
    if (word.empty()) return false;
    for (const char c : word)
      if (c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n') return false;
    fields.push_back(word);
    if (space == std::string_view::npos) return true;
    start = space + 1;
  }
}

// Reads one entry line ("input ..." or "start ..."); an error message, or empty.
std::string ReadEntry(const std::vector<std::string_view>& f, RecordEntry& e) {
  // f[0] can be read unchecked, since Fields never succeeds with no words. A start line fills only
  // the time, the seed and the start flag, so e must come in fresh.
  if (f[0] == "start") {
    if (f.size() != 3 || !Whole(f[1], e.input.time) || e.input.time < 0 || !Whole(f[2], e.seed))
      return TU("start の行にはゲーム時刻と乱数の種が要ります");
    e.start = true;
    return {};
  }
  if (f.size() != 8) return TU("input の行には八つの欄が要ります");
  ui::Input& in = e.input;
  if (!Whole(f[1], in.time) || in.time < 0)
    return ui::Fill(TU("「%1」はゲーム時刻ではありません"), {ui::Shown(f[1])});
  bool known = false;
  for (const auto& k : kKinds)
    if (f[2] == k.name) {
      in.kind = k.kind;
      known = true;
    }
  if (!known) return ui::Fill(TU("「%1」は入力の種類ではありません"), {ui::Shown(f[2])});
  // -1 is the one negative index let through; the upper bound keeps a damaged number from reaching
  // the replay as a huge index.
  if (!Whole(f[3], in.form) || !Whole(f[4], in.control) || in.form < -1 || in.form > kMostIndex ||
      in.control < -1 || in.control > kMostIndex)
    return ui::Fill(TU("窓と部品は -1 から %1 までの数でなければなりません"), {std::to_string(kMostIndex)});
  if (!Whole(f[5], in.value) || !Whole(f[6], in.extra)) return TU("二つの値は整数でなければなりません");
  if (!ReadHexBytes(f[7], in.text))
    return ui::Fill(TU("「%1」は十六進で書いた文字列ではありません"), {ui::Shown(f[7])});
  return {};
}

// The messages of a recording that cannot be read.
std::string CannotRead(const std::string& path, const std::string& why) {
  return ui::Fill(TU("記録 %1 を読めません：%2"), {path, why});
}
std::string Damaged(const std::string& path, std::uint64_t line, const std::string& why) {
  const std::string where = line > 0 ? ui::Fill(TU("%1 行目："), {std::to_string(line)}) : std::string();
  return ui::Fill(TU("%1 は壊れています：%2%3"), {path, where, why});
}
std::string ChangedSince(const std::string& path, const std::string& why) {
  return ui::Fill(TU("%1 は再生を始めてから変わりました（%2）"), {path, why});
}

}  // namespace

// Nothing comes back both for a file that cannot be opened and for one whose reading fails midway,
// so a hash of part of a file is never taken for the whole. The file goes through a fixed buffer,
// whatever its size.
std::optional<std::uint64_t> HashFile(const std::string& utf8Path) {
  ui::InputFile in(utf8Path);
  if (!in.isOpen()) return std::nullopt;
  std::uint64_t h = kFnvBasis;
  char buf[1 << 14];
  for (;;) {
    const long n = in.read(buf, sizeof buf);
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    h = Fnv(h, std::string_view(buf, static_cast<std::size_t>(n)));
  }
  return h;
}

std::vector<FileMark> MarkProgramFiles(ui::Language language) {
  std::vector<FileMark> marks;
  for (const std::string& name : MarkedFiles(language))
    marks.push_back({name, HashFile(name == kSaveFileName ? ui::SavePath(name) : ui::ProgramPath(name))});
  return marks;
}

// Returns an empty string when all fits, else the first difference. The files are marked for the
// recorded language, not for the one this run speaks.
std::string HeaderMismatch(const RecordHeader& recorded, const std::string& version) {
  if (recorded.version != version)
    return ui::Fill(TU("rako %1 で記録されたもので、これは rako %2 です"),
                    {ui::Shown(recorded.version), version});
  const std::vector<FileMark> here = MarkProgramFiles(recorded.language);
  for (const FileMark& r : recorded.files) {
    for (const FileMark& h : here) {
      // Past this line the names agree and the marks differ, so at most one of the two hashes is
      // missing.
      if (h.name != r.name || h == r) continue;
      if (!r.hash)
        return ui::Fill(TU("%1 がここにはありますが、記録した遊びはそれなしで始まりました"), {h.name});
      if (!h.hash)
        return ui::Fill(TU("%1 がここにはありませんが、記録した遊びはそれがあって始まりました"), {h.name});
      return ui::Fill(TU("%1 は記録した遊びが始まったときのものと違います"), {h.name});
    }
  }
  return {};
}

// One reading of the file from its start: its lines, a piece of the file at a time, and where the
// reading stands.
struct RecordingReader::Pass {
  explicit Pass(ui::InputFile& source) : file(source) {}

  // Other is a good line without an entry (header, stored, end); Finished comes only when the file
  // stops right after its end line.
  enum class Got { Entry, Other, Finished, Damaged };

  // Reads the next line: what it was, with the entry it held or why the file is damaged.
  Got Step(RecordEntry& entry, std::string& why) {
    // raw, and the words in f, point into the buffer and are void once NextLine is called again.
    std::string_view raw;
    const LineRead got = NextLine(raw, why);
    if (got == LineRead::Failed) return Got::Damaged;
    if (got == LineRead::None) {
      if (ended) return Got::Finished;
      why = TU("end の行がないまま途中で終わっています（記録した遊びは終わりまで行きませんでした）");
      lineNo = 0;
      return Got::Damaged;
    }
    ++lineNo;
    // Comes before the check for a cut-off line, so that any bytes after the end line get this
    // message.
    if (ended) return Damage(TU("end の行のあとには何も続けられません"), why);
    if (got == LineRead::CutOff) return Damage(TU("最後の行が途中で切れています"), why);
    // Every line is written with single spaces and no blanks around; anything else was altered.
    if (!Fields(raw, f)) return Damage(TU("行が書かれたときの形をしていません"), why);
    Got result = Got::Other;
    // The header is recognised by line number, the rest by its first word. An end line that comes
    // too early is therefore judged as the header line missing at that place.
    if (lineNo == 1) {
      if (raw != kMagic) return Damage(TU("ラコの記録ではありません"), why);
    } else if (lineNo == 2) {
      if (f.size() != 2 || f[0] != "version") return Damage(TU("版の行がありません"), why);
      header.version = std::string(f[1]);
    } else if (lineNo == 3) {
      if (f.size() != 2 || f[0] != "seed" || !Whole(f[1], header.seed))
        return Damage(TU("乱数の種の行がありません"), why);
    } else if (lineNo == 4 && f[0] == "lang") {
      // A run in Japanese has no such line: its recording reads as before the game spoke English.
      const std::optional<ui::Language> language =
          f.size() == 2 ? LanguageNamed(std::string(f[1])) : std::optional<ui::Language>();
      // Japanese is refused here because the writer leaves its line out.
      if (!language || language->isJapanese())
        return Damage(ui::Fill(TU("言語が %1 のどれでもありません"), {OtherLanguages()}), why);
      header.language = *language;
      marked = MarkedFiles(*language);
      marksFrom = 5;
    } else if (lineNo < marksFrom + marked.size()) {
      FileMark m;
      m.name = marked[lineNo - marksFrom];
      if (f.size() != 3 || f[0] != "file" || f[1] != m.name || !ReadMark(f[2], m.hash))
        return Damage(ui::Fill(TU("%1 の印がありません"), {m.name}), why);
      header.files.push_back(m);
    } else if (f[0] == "end") {
      std::uint64_t want = 0;
      if (f.size() != 2 || f[1].size() != 16 || !Whole(f[1], want, 16))
        return Damage(TU("検査合計が十六進 16 桁ではありません"), why);
      if (!seenStored) return Damage(TU("保存されたゲームの印がありません"), why);
      // sum covers the lines before this one. The branch returns without reaching the update at
      // the bottom, since a checksum cannot include its own line.
      if (want != sum) return Damage(TU("検査合計がファイルの中身と合いません"), why);
      ended = true;
      return Got::Other;
    } else if (seenStored) {
      return Damage(TU("保存されたゲームの印のあとには end の行しか続けられません"), why);
    } else if (f[0] == "stored") {
      if (f.size() != 2 || !ReadMark(f[1], stored))
        return Damage(TU("保存されたゲームの印がハッシュ値でも「none」でもありません"), why);
      seenStored = true;
    } else if (f[0] == "input" || f[0] == "start") {
      // open passes the same entry again and again; clearing it keeps values of an earlier input
      // out of a start line.
      entry = RecordEntry{};
      if (std::string bad = ReadEntry(f, entry); !bad.empty()) return Damage(bad, why);
      entry.line = lineNo;
      result = Got::Entry;
    } else {
      return Damage(ui::Fill(TU("「%1」は記録の行ではありません"), {ui::Shown(f[0])}), why);
    }
    // Must hash the very bytes RecordWriter::line does, the text and then its '\n', or no checksum
    // would match.
    sum = Fnv(Fnv(sum, raw), "\n");
    return result;
  }

  // Not owned: the file must outlive the Pass and stand where this reading is to begin.
  ui::InputFile& file;
  RecordHeader header;
  std::optional<std::uint64_t> stored;
  std::uint64_t lineNo = 0;
  std::uint64_t marksFrom = 4;  // the line of the first file mark (5 after a language line)
  std::vector<std::string> marked = MarkedFiles(ui::Language::Japanese());  // the files marked there

 private:
  // CutOff is a last piece of text with no '\n' after it, None a file that stops right after one.
  enum class LineRead { Whole, CutOff, None, Failed };

  Got Damage(const std::string& what, std::string& why) {
    why = what;
    return Got::Damaged;
  }

  // The next line without its '\n', in the buffer until the next call.
  LineRead NextLine(std::string_view& line, std::string& why) {
    // The line handed out last is dropped only now, which is what kept its view good until this
    // call.
    data.erase(0, pos);
    pos = 0;
    std::size_t searched = 0;
    for (;;) {
      const std::size_t nl = data.find('\n', searched);
      if (nl != std::string::npos) {
        if (nl > kMaxRecordingLine) break;
        line = std::string_view(data.data(), nl);
        pos = nl + 1;
        return LineRead::Whole;
      }
      // What has been searched holds no '\n', so the next search starts at the new bytes. Stopping
      // here bounds the buffer at kMaxRecordingLine plus one piece, even for a file without line
      // ends.
      searched = data.size();
      if (searched > kMaxRecordingLine) break;
      const std::size_t held = data.size();
      data.resize(held + kPieceBytes);
      const long n = file.read(data.data() + held, kPieceBytes);
      // Cuts the buffer back to the bytes really read; a failure counts as 0, as a negative n
      // would turn into a huge size.
      data.resize(held + static_cast<std::size_t>(std::max(n, 0L)));
      if (n < 0) {
        why = ui::Fill(TU("読み進められません：%1"), {ui::SystemErrorText(errno)});
        return LineRead::Failed;
      }
      if (n == 0) {
        line = std::string_view(data);
        pos = data.size();
        return data.empty() ? LineRead::None : LineRead::CutOff;
      }
    }
    // Step counts a line only after it was read, so the overlong one is counted here for the
    // message to name it.
    ++lineNo;
    why = ui::Fill(TU("行が記録のどの行よりも長すぎます（%1 バイト）"), {std::to_string(kMaxRecordingLine)});
    return LineRead::Failed;
  }

  static constexpr std::size_t kPieceBytes = std::size_t{64} << 10;
  std::string data;
  std::size_t pos = 0;
  std::vector<std::string_view> f;
  std::uint64_t sum = kFnvBasis;
  bool ended = false;
  bool seenStored = false;
};

// These four are defined here because destroying a Pass needs its full type, which this file
// holds.
RecordingReader::RecordingReader() = default;
RecordingReader::~RecordingReader() = default;
RecordingReader::RecordingReader(RecordingReader&&) noexcept = default;
RecordingReader& RecordingReader::operator=(RecordingReader&&) noexcept = default;

bool RecordingReader::open(const std::string& path, std::string& error) {
  path_ = path;
  file_ = std::make_unique<ui::InputFile>(path);
  if (!file_->isOpen()) {
    error = CannotRead(path, file_->failure());
    return false;
  }
  // Reads to the end and drops the entries, so a damaged recording is refused before any input of
  // it is played, and without holding it all in memory.
  Pass check(*file_);
  RecordEntry entry;
  std::string why;
  for (;;) {
    const Pass::Got got = check.Step(entry, why);
    if (got == Pass::Got::Finished) break;
    if (got == Pass::Got::Damaged) {
      error = Damaged(path, check.lineNo, why);
      return false;
    }
  }
  header_ = check.header;
  stored_ = check.stored;
  if (!file_->rewind()) {
    error = CannotRead(path, ui::SystemErrorText(errno));
    return false;
  }
  // A new Pass, because line number, checksum and flags must start over along with the file.
  pass_ = std::make_unique<Pass>(*file_);
  return true;
}

// error is set only on failure and left alone at a normal end, so a caller who tells the two apart
// by it must pass it in empty.
std::optional<RecordEntry> RecordingReader::next(std::string& error) {
  if (!pass_) return std::nullopt;
  RecordEntry entry;
  std::string why;
  for (;;) {
    const Pass::Got got = pass_->Step(entry, why);
    if (got == Pass::Got::Entry) return entry;
    if (got == Pass::Got::Other) continue;
    // The file is read anew while the run goes on and may have changed since open. Header and
    // stored mark can be compared only here, as the stored line comes just before the end line.
    const bool same = pass_->header == header_ && pass_->stored == stored_;
    if (got == Pass::Got::Damaged)
      error = ChangedSince(path_, Damaged(path_, pass_->lineNo, why));
    else if (!same)
      error = ChangedSince(path_, TU("始まりか保存されたゲームが違います"));
    // Later calls then return nothing at once.
    pass_.reset();
    return std::nullopt;
  }
}

std::optional<Recording> ReadRecording(const std::string& path, std::string& error) {
  RecordingReader reader;
  if (!reader.open(path, error)) return std::nullopt;
  Recording rec;
  rec.header = reader.header();
  rec.stored = reader.stored();
  while (std::optional<RecordEntry> e = reader.next(error)) rec.entries.push_back(std::move(*e));
  // Entries read before a failure are thrown away; it is the whole recording or nothing.
  if (!error.empty()) return std::nullopt;
  return rec;
}

bool WriteRecording(const std::string& path, const Recording& recording, std::string& error) {
  RecordWriter w;
  if (!w.open(path, recording.header, error)) return false;
  for (const RecordEntry& e : recording.entries) {
    if (e.start)
      w.start(e.input.time, e.seed);
    else
      w.input(e.input);
  }
  // Writes are not checked one by one: a failed stream stays failed, so finish reports an earlier
  // error too.
  if (w.finish(recording.stored)) return true;
  error = NotWrittenWhole(path);
  return false;
}

std::string NotWrittenWhole(const std::string& path) {
  return ui::Fill(TU("記録 %1 を最後まで書けませんでした"), {path});
}

// An existing file is emptied. Binary mode keeps '\n' a single byte on every platform, as the
// checksum counts it. The order of the lines is fixed by the line numbers Step expects, and
// header.files must be in the order MarkedFiles gives.
bool RecordWriter::open(const std::string& path, const RecordHeader& header, std::string& error) {
  out_.open(ui::FilePath(path), std::ios::binary | std::ios::trunc);
  if (!out_) {
    error = ui::Fill(TU("記録 %1 を書けません"), {path});
    return false;
  }
  sum_ = kFnvBasis;
  line(kMagic);
  line("version " + header.version);
  line("seed " + std::to_string(header.seed));
  if (!header.language.isJapanese()) line(std::string("lang ") + ui::LanguageCode(header.language));
  for (const FileMark& m : header.files) line("file " + m.name + " " + Mark(m.hash));
  return true;
}

void RecordWriter::input(const ui::Input& in) {
  const char* kind = "click";
  for (const auto& k : kKinds)
    if (k.kind == in.kind) kind = k.name;
  // Eight fields, as ReadEntry demands: a click at time 1500 in form 2, control 0, with zero
  // values and no text is "input 1500 click 2 0 0 0 -".
  line("input " + std::to_string(in.time) + " " + kind + " " + std::to_string(in.form) + " " +
       std::to_string(in.control) + " " + std::to_string(in.value) + " " + std::to_string(in.extra) + " " +
       HexBytes(in.text));
}

void RecordWriter::start(std::int64_t time, std::uint64_t seed) {
  line("start " + std::to_string(time) + " " + std::to_string(seed));
}

// To be called once, after the last entry. The stored line goes through line() and counts in the
// checksum; the end line is written directly, so that sum_ stays the value it reports. The flush
// comes before the state is read, so that an error in writing the last bytes still shows.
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
