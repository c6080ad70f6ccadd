// The ten lines of Pendro's table from the top of the window, as cases that
// the line builder's tests and the Windows window's tests both run.
#pragma once

#include <array>

namespace pendro_cases {

struct LineCase {
  const char* name;
  int number;  // counted from 1 at the top of the window
  const char* text;
};

inline constexpr std::array<LineCase, 10> line_cases = {{
    {"Line1Empty", 1, ""},
    {"Line2", 2, " 1 * 1 = 1 "},
    {"Line3", 3, " 1 * 2 = 2  2 * 2 = 4 "},
    {"Line4PaddedAfter2x3", 4, " 1 * 3 = 3  2 * 3 = 6    3 * 3 = 9 "},
    {"Line5PaddedAfter2x4", 5, " 1 * 4 = 4  2 * 4 = 8    3 * 4 = 12  4 * 4 = 16 "},
    {"Line6", 6, " 1 * 5 = 5  2 * 5 = 10  3 * 5 = 15  4 * 5 = 20  5 * 5 = 25 "},
    {"Line7", 7, " 1 * 6 = 6  2 * 6 = 12  3 * 6 = 18  4 * 6 = 24  5 * 6 = 30  6 * 6 = 36 "},
    {"Line8", 8, " 1 * 7 = 7  2 * 7 = 14  3 * 7 = 21  4 * 7 = 28  5 * 7 = 35  6 * 7 = 42  7 * 7 = 49 "},
    {"Line9", 9,
     " 1 * 8 = 8  2 * 8 = 16  3 * 8 = 24  4 * 8 = 32  5 * 8 = 40  6 * 8 = 48  7 * 8 = 56  8 * 8 = "
     "64 "},
    {"Line10", 10,
     " 1 * 9 = 9  2 * 9 = 18  3 * 9 = 27  4 * 9 = 36  5 * 9 = 45  6 * 9 = 54  7 * 9 = 63  8 * 9 = "
     "72"
     "  9 * 9 = 81 "},
}};

}  // namespace pendro_cases
