#include "plugins/pendro/table_lines.h"

std::string print_number(int value) {
  std::string digits = std::to_string(value);
  if (value < 0) return digits + " ";
  return " " + digits + " ";
}

std::vector<std::string> table_lines() {
  std::vector<std::string> lines{""};
  std::string line;
  for (int j = 1; j <= 9; ++j) {
    for (int i = 1; i <= j; ++i) {
      line += print_number(i) + "*" + print_number(j) + "=" + print_number(i * j);
      if (i == j) {
        lines.push_back(line);
        line.clear();
      }
      // Two blanks after 2 * 3 = 6 and 2 * 4 = 8 push the third entries of
      // those rows to the right, past the short one-digit products.
      if (i == 2 && (j == 3 || j == 4)) line += "  ";
    }
  }
  return lines;
}
