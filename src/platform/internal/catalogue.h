// The catalogues the build compiled from po/*.po (tools/mkcat writes them into catalogues.cpp of
// the build folder): for each language, its translations by context and Japanese, sorted by both.
#pragma once

#include <cstddef>
#include <span>

namespace ui {

struct CatalogueEntry {
  const char* context;   // "" for most texts
  const char* japanese;  // the key: the Japanese text in UTF-8
  const char* text;      // the translation in UTF-8
};

struct Catalogue {
  const char* code;  // the language's code: the name of its .po
  const CatalogueEntry* entries;
  std::size_t size;
};

// Every catalogue of the build.
std::span<const Catalogue> Catalogues();

}  // namespace ui
