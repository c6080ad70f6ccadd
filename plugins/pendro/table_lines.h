#pragma once
// The text of Pendro's multiplication table, with no window behind it.

#include <string>
#include <vector>

// The window's client area and the credit line across its foot, in pixels
// (7215 × 2550 and 0, 2160, 7215 × 375 twips at 15 twips to the pixel).
inline constexpr int kFormWidth = 481;
inline constexpr int kFormHeight = 170;
inline constexpr int kLabelTop = 144;
inline constexpr int kLabelHeight = 25;

// A number in the classic Print form: the sign position (a blank when not
// negative), the decimal digits and one trailing blank: 6 -> " 6 ".
std::string print_number(int value);

// The ten lines of the table from the top of the window: an empty line,
// then row j (1 to 9) with the entries 1 * j to j * j.
std::vector<std::string> table_lines();
