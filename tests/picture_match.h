// Whether a picture on screen is the picture of a file: same size, every pixel the same.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/bitmap.h"

inline testing::AssertionResult ShowsFile(const ui::Bitmap& shown, const std::string& utf8Path) {
  ui::Bitmap expected;
  expected.loadFromFile(utf8Path);
  if (shown.width() != expected.width() || shown.height() != expected.height())
    return testing::AssertionFailure() << "size " << shown.width() << " x " << shown.height() << ", "
                                       << utf8Path << " is " << expected.width() << " x " << expected.height();
  int wrong = 0;
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x)
      if (shown.canvas().pixel(x, y) != expected.canvas().pixel(x, y)) ++wrong;
  if (wrong > 0) return testing::AssertionFailure() << wrong << " pixels differ from " << utf8Path;
  return testing::AssertionSuccess();
}
