// The catalogs the build compiled from po/*.po (tools/mkcat writes them into catalogs.cpp of
// the build folder): for each language, its translations by context and Japanese, sorted by both.
#pragma once

#include <cstddef>
#include <span>

namespace ui {

struct CatalogEntry {
  const char* context;   // "" for most texts
  const char* japanese;  // the key: the Japanese text in UTF-8
  const char* text;      // the translation in UTF-8
};

struct Catalog {
  const char* code;  // the language's code: the name of its .po
  const CatalogEntry* entries;
  std::size_t size;
};

// Every catalog of the build.
std::span<const Catalog> Catalogs();

}  // namespace ui
