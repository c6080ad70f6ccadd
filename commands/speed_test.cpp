#include "commands/speed_test.h"

#include "commands/commands.h"
#include "commands/number_theory.h"
#include "platform/console.h"
#include "platform/files.h"
#include "screen/screen.h"
#include "screen/texts.h"

#include <cstdio>
#include <string>

namespace {

const char section[] = "Test";

double counter_as_double(const CounterValue& value) {
  return static_cast<double>(value.high) * 4294967296.0 + static_cast<double>(value.low);
}

// 11 * 190909091, the second factor prime: trial division by every odd
// number up to it.
void factorise() { print_prime_factors_by_full_search(2100000001); }

// The numerator is read from a volatile so the compiler must divide at every
// step (it would turn a constant 1 / c into a comparison), and the sum is
// volatile so the loop cannot be dropped or shortened.
void divide() {
  volatile int one = 1;
  volatile double sum = 0.0;
  for (int c = 1; c <= 110000000; ++c) {
    int q = one / c;
    sum = sum + q;
  }
}

const char disk_text[] = "Kelvra Hard Disk Speed Test";

std::string scratch_file(const std::string& folder, int n) {
  return folder + path_separator + std::to_string(n);
}

// Writes 2200 small files into a fresh private folder, then deletes 2500
// names (the last 300 never existed) and removes the folder. Without a
// folder there is nothing to write or delete.
void write_and_delete() {
  std::string folder = make_scratch_folder();
  if (folder.empty()) return;
  for (int n = 0; n < 2200; ++n) {
    if (FileHandle f = open_file_handle(scratch_file(folder, n).c_str(), "w")) std::fputs(disk_text, f.get());
  }
  for (int n = 0; n < 2500; ++n) delete_file(scratch_file(folder, n).c_str());
  remove_folder(folder.c_str());
}

void show_scores(int language, int cpu, int fpu, int disk) {
  show_main_menu(language);
  new_lines(1);
  print_text(language, 3079, section);
  new_lines(2);
  print_text(language, 3030, section);
  con_printf(" %d\t", cpu);
  print_text(language, 3031, section);
  con_printf("%d", fpu);
  new_lines(2);
  print_text(language, 3081, section);
  con_printf(" %d", disk);
  for (int number : {3032, 3033, 3034, 3083}) {
    new_lines(2);
    print_text(language, number, section);
  }
  new_lines(1);
}

void show_no_counter(int language) {
  new_lines(1);
  play_alert();
  print_text(language, 3025, section);
  new_lines(2);
  print_text(language, 3026, section);
  read_key();
  show_main_menu(language);
}

}  // namespace

double timer_seconds(const CounterValue& frequency) {
  CounterValue now{};
  counter_now(&now);
  return counter_as_double(now) / counter_as_double(frequency);
}

int score_of(double elapsed_seconds) {
  double ms = elapsed_seconds * 1000.0;
  // Held before the conversion: a double beyond int's range has no int value.
  if (!(ms < 10000.0)) return 0;  // also a NaN from a zero frequency
  if (ms <= 0.0) return 10000;
  return 10000 - static_cast<int>(ms);
}

int timed_score(void (*workload)()) {
  CounterValue frequency{};
  if (!counter_frequency(&frequency)) return TIMER_UNAVAILABLE;
  double t0 = timer_seconds(frequency);
  workload();
  double t1 = timer_seconds(frequency);
  return score_of(t1 - t0);
}

int cpu_test() { return timed_score(factorise); }
int float_test() { return timed_score(divide); }
int disk_test() { return timed_score(write_and_delete); }

void cmd_speed_test(int language) {
  clear_screen();
  new_lines(1);
  print_text(language, 3027, section);
  new_lines(1);
  dash_line(50);
  new_lines(1);
  print_text(language, 3028, section);
  new_lines(2);
  print_text(language, 3029, section);
  new_lines(2);
  con_flush();  // the "tests running" text stays visible while they run
  int cpu = cpu_test();
  int fpu = float_test();
  int disk = disk_test();
  CounterValue frequency{};
  if (!counter_frequency(&frequency)) {
    show_no_counter(language);
    return;
  }
  show_scores(language, cpu, fpu, disk);
}
