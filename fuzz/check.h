// What the fuzz targets share: a check that ends the run with a message when a property fails
// (libFuzzer then keeps the input), and a scratch folder for inputs that must be files.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// Ends the run (abort) when the condition is false: the input broke a property.
#define FUZZ_CHECK(condition)                                                               \
  do {                                                                                      \
    if (!(condition)) {                                                                     \
      std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                         \
    }                                                                                       \
  } while (false)

// A fresh folder of this process, in memory where the system has such a place (/dev/shm), ending
// in '/'; made at the first call, removed at exit.
const std::string& ScratchFolder();

// Writes bytes to a file of the scratch folder and returns its path.
std::string WriteScratchFile(const std::string& name, const std::string& bytes);

// Removes a file of the scratch folder, if it is there.
void RemoveScratchFile(const std::string& name);
