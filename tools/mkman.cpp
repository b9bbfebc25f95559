// Writes the manual page rako(6) in one language, made from the program's own table of options
// (src/app/options.cpp), so that it says what --help says in that language.
//
//   mkman CODE OUT.6      CODE: a language of the table (ja, en, fr)
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "app/options.h"
#include "platform/language.h"

int main(int argc, char** argv) {
  const std::optional<ui::Language> language = argc == 3 ? LanguageNamed(argv[1]) : std::nullopt;
  if (!language) {
    std::fprintf(stderr, "usage: mkman CODE OUT.6\n");
    return 2;
  }
  ui::SetLanguage(*language);
  std::ofstream out(argv[2], std::ios::binary);
  out << ManualPage();
  out.close();
  if (!out) {
    std::fprintf(stderr, "mkman: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
