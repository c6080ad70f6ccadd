#include "table_lines.h"

std::string print_number(int value)
{
    std::string digits = std::to_string(value);
    if (value < 0)
        return digits + " ";
    return " " + digits + " ";
}

std::vector<std::string> table_lines()
{
    std::vector<std::string> lines{""};
    std::string line;
    for (int j = 1; j <= 9; ++j) {
        for (int i = 1; i <= j; ++i) {
            line += print_number(i) + "*" + print_number(j) + "=" + print_number(i * j);
            if (i == j) {
                lines.push_back(line);
                line.clear();
            }
            // Pads the one-digit products of the second column that have a
            // third entry after them, as the original table does.
            if (i == 2 && (j == 3 || j == 4))
                line += "  ";
        }
    }
    return lines;
}
