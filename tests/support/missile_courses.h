// The three courses of a missile test, by where they start: the accuracy and strength that the
// test window shows. The rules' test follows each press by press; the window's test checks that
// each press shows what the rules give.
#pragma once

#include <array>

struct CourseStart {
  const char* what;
  int accuracy;  // 1: the hit roll hits only 11 times in 1000 (a seed that misses is looked for)
  int strength;  // against the visitor's target: 0 leaves it standing, 500 destroys it
};

inline constexpr std::array<CourseStart, 3> kCourseStarts = {{
    {"miss", 1, 20},
    {"target stands", 100, 0},
    {"target destroyed", 100, 500},
}};
