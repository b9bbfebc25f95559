// mkcat: compiles the languages' catalogs into the program: reads the message catalogs that
// msgfmt made from po/CODE.po (after its checks) and writes them as one C++ source, each
// catalog's translations sorted by context and Japanese (src/platform/internal/catalog.h).
//
//   mkcat OUT.cpp CODE FILE.mo [CODE FILE.mo ...]
//
// The catalog's header (the empty key) is left out, and so is an entry without a translation
// (msgfmt leaves out the untranslated and the fuzzy ones itself). A file that is not a catalog,
// or one cut short, stops the tool with a message, and no output is written.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "wholefile.h"

namespace {

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Entry {
  std::string context;
  std::string japanese;
  std::string text;
};

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;

class MoFile {
 public:
  MoFile(std::string path, std::string bytes) : path_(std::move(path)), bytes_(std::move(bytes)) {
    const std::uint32_t magic = Word(0);
    if (magic == kSwappedMagic)
      swapped_ = true;
    else if (magic != kMagic)
      Fail("is not a message catalog");
  }

  std::vector<Entry> Entries() const {
    const std::uint32_t count = Word(8);
    const std::uint32_t originals = Word(12);
    const std::uint32_t translations = Word(16);
    std::vector<Entry> entries;
    for (std::uint32_t i = 0; i < count; ++i) {
      std::string key = String(originals + 8 * i);
      std::string text = String(translations + 8 * i);
      if (key.empty()) continue;  // the header
      if (key.find('\0') != std::string::npos) Fail("holds a plural form, which the game does not use");
      Entry e;
      const std::size_t separator = key.find('\x04');
      if (separator != std::string::npos) {
        e.context = key.substr(0, separator);
        key.erase(0, separator + 1);
      }
      e.japanese = key;
      e.text = text;
      if (!e.text.empty()) entries.push_back(std::move(e));
    }
    return entries;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const { throw Failure(path_ + " " + what); }

  std::uint32_t Word(std::size_t at) const {
    if (at + 4 > bytes_.size()) Fail("is cut short");
    std::uint32_t w = 0;
    for (int k = 0; k < 4; ++k) {
      const auto b = static_cast<std::uint8_t>(bytes_[at + static_cast<std::size_t>(swapped_ ? k : 3 - k)]);
      w = (w << 8) | b;
    }
    return w;
  }

  std::string String(std::size_t descriptor) const {
    const std::uint32_t length = Word(descriptor);
    const std::uint32_t offset = Word(descriptor + 4);
    if (std::size_t{offset} + length > bytes_.size()) Fail("is cut short");
    return bytes_.substr(offset, length);
  }

  std::string path_;
  std::string bytes_;
  bool swapped_ = false;
};

// A C++ string literal of the UTF-8 bytes: the characters as they are, quotes, backslashes and
// control characters escaped (in octal, which takes at most three digits).
std::string Literal(const std::string& s) {
  std::string out = "\"";
  for (const char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20 || u == 0x7F) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\%03o", u);
      out += buffer;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Failure("cannot open " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || (argc - 2) % 2 != 0) {
    std::fprintf(stderr, "usage: mkcat OUT.cpp CODE FILE.mo [CODE FILE.mo ...]\n");
    return 2;
  }
  const std::string outputPath = argv[1];
  try {
    std::string out =
        "// Made by tools/mkcat from po/*.po: the catalogs of the languages.\n"
        "#include \"platform/internal/catalog.h\"\n\nnamespace ui {\nnamespace {\n\n";
    std::string table;
    for (int i = 2; i < argc; i += 2) {
      const std::string code = argv[i];
      std::vector<Entry> entries = MoFile(argv[i + 1], ReadWhole(argv[i + 1])).Entries();
      std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.context, a.japanese) < std::tie(b.context, b.japanese);
      });
      const std::string name = "k" + std::to_string(i / 2);
      out += "const CatalogEntry " + name + "[] = {\n";
      for (const Entry& e : entries)
        out += "    {" + Literal(e.context) + ", " + Literal(e.japanese) + ", " + Literal(e.text) + "},\n";
      if (entries.empty()) out += "    {\"\", \"\", \"\"},\n";
      out += "};\n\n";
      table += "    {" + Literal(code) + ", " + name + ", " + std::to_string(entries.size()) + "},\n";
    }
    out += "const Catalog kCatalogs[] = {\n" + table + "    {\"\", nullptr, 0},\n};\n\n}  // namespace\n\n";
    out += "std::span<const Catalog> Catalogs() { return {kCatalogs, std::size(kCatalogs) - 1}; }\n\n";
    out += "}  // namespace ui\n";

    if (!content::WriteWholeFile(outputPath, out)) throw Failure("cannot write " + outputPath);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mkcat: %s\n", e.what());
    return 1;
  }
  return 0;
}
