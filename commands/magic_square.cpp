#include "commands/magic_square.h"

#include "commands/commands.h"
#include "commands/input.h"
#include "platform/console.h"
#include "screen/screen.h"
#include "screen/texts.h"

#include <cassert>

void fill_magic_square(int n, MagicGrid& grid) {
  assert(n >= 1 && n <= largest_magic_square);
  int row = 0, col = n / 2;
  for (int k = 1; k <= n * n; ++k) {
    grid[row][col] = k;
    if (k % n == 0) {
      row = row == n - 1 ? 0 : row + 1;
    } else {
      row = row == 0 ? n - 1 : row - 1;
      col = col == n - 1 ? 0 : col + 1;
    }
  }
}

void print_magic_square(int n) {
  MagicGrid grid{};
  fill_magic_square(n, grid);
  for (int row = 0; row < n; ++row) {
    for (int col = 0; col < n; ++col) con_printf("%4d", grid[row][col]);
    new_lines(1);
  }
}

void cmd_magic_square(int language) {
  command_title(language, 3057, "Masq");
  command_prompt(language, 3020, "Prim");
  int n = read_integer(3, largest_magic_square, language);
  if (!command_confirmed(n, 24, language)) return;
  command_results(language);
  con_printf("%d*%d ", n, n);
  print_text(language, 3058, "Masq");
  new_lines(2);
  print_magic_square(n);
  new_lines(1);
}
