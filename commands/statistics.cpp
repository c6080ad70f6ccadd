#include "commands/statistics.h"

#include "commands/commands.h"
#include "commands/input.h"
#include "platform/console.h"
#include "screen/screen.h"
#include "screen/texts.h"

#include <cmath>

namespace {

const char section[] = "Stat";

// A position as the user types it: 1 to stat_table_size are the table's
// slots, 0 a slot of its own that never counts as data.
int read_position(int language) {
  print_text(language, 3070, section);
  for (;;) {
    int p = read_integer(-2147483647 - 1, 2147483647, language);
    if (p >= 0 && p <= stat_table_size) return p;
    play_alert();
    new_lines(1);
    print_text(language, 3088, section);
    new_lines(2);
    print_text(language, 3089, section);
  }
}

double read_value(int language) { return read_real(-2147483648.0, 2147483647.0, language); }

void show_results(int language, const StatTable& table) {
  clear_screen();
  new_lines(1);
  int count = table.count();
  double sum = table.sum();
  double variance = table.variance();
  print_text(language, 3077, section);
  con_printf(" %d\t", count);
  print_text(language, 3078, section);
  con_printf(" %f", sum);
  new_lines(2);
  print_text(language, 3074, section);
  new_lines(2);
  con_printf("\t%f", sum / count);
  new_lines(2);
  print_text(language, 3075, section);
  con_printf("\t%f", variance);
  new_lines(2);
  print_text(language, 3076, section);
  con_printf("\t%f", std::sqrt(variance));
}

// The key that decides the next step, read after the results; the screen
// is cleared for it.
int ask_next(int language) {
  new_lines(2);
  print_text(language, 3072, section);
  new_lines(2);
  print_text(language, 3073, section);
  int key = read_key();
  clear_screen();
  new_lines(2);
  return key;
}

}  // namespace

double sum_values(std::span<const double> values) {
  double sum = 0.0;
  for (double v : values) sum += v;
  return sum;
}

double variance_of(std::span<const double> values) {
  return variance_about(values, sum_values(values) / static_cast<double>(values.size()));
}

double variance_about(std::span<const double> values, double mean) {
  double squares = 0.0;
  for (double v : values) squares += (v - mean) * (v - mean);
  return squares / static_cast<double>(values.size());
}

StatTable::StatTable() : slots_(stat_table_size + 1, 0.0) {}

void StatTable::add(double value) {
  slots_[++count_] = value;
  sum_ += value;
}

void StatTable::correct(int position, double value) {
  slots_[position] = value;
  sum_ = sum_values(data());
}

void cmd_statistics(int language) {
  command_title(language, 3069, section);
  StatTable table;
  int key = 'a';
  for (;;) {
    bool full = false;
    if (key == 'm') {
      int p = read_position(language);
      new_lines(2);
      print_text(language, 3071, section);
      table.correct(p, read_value(language));
    } else if (table.count() < stat_table_size) {
      new_lines(2);
      print_text(language, 3020, "Prim");
      table.add(read_value(language));
      if (table.count() == stat_table_size) print_text(language, 3080, section);
    } else {
      full = true;  // no room: the values and results stay as they were
    }
    show_results(language, table);
    if (full) {
      new_lines(2);
      print_text(language, 3080, section);
    }
    key = ask_next(language);
    if (key == 'f') break;
  }
  show_main_menu(language);
}
