#include "commands/trigonometry.h"

#include "commands/commands.h"
#include "commands/input.h"
#include "platform/console.h"
#include "screen/screen.h"
#include "screen/texts.h"

#include <cmath>

namespace {

constexpr double radians_per_degree = 0.017453292519943295;
const char section[] = "Tfun";

// The text, then the value as " %f" and what follows it on the line.
void print_value(int language, int number, double value, const char* after = "") {
  print_text(language, number, section);
  con_printf(" %f", value);
  con_print(after);
}

}  // namespace

double sin_deg(double x) { return x == 90.0 ? 1.0 : std::sin(x * radians_per_degree); }
double cos_deg(double x) { return x == 90.0 ? 0.0 : std::cos(x * radians_per_degree); }
double tan_deg(double x) { return std::tan(x * radians_per_degree); }
double cot_deg(double x) { return 1.0 / tan_deg(x); }
double sec_deg(double x) { return 1.0 / cos_deg(x); }
double csc_deg(double x) { return 1.0 / sin_deg(x); }

void cmd_trig_table(int language) {
  command_title(language, 3059, section);
  command_prompt(language, 3020, "Prim");
  double x = read_real(0.0, 2147483647.0, language);
  command_results(language);
  new_lines(1);
  print_value(language, 3060, x);
  new_lines(2);
  print_value(language, 3061, sin_deg(x), "\t");
  print_value(language, 3062, cos_deg(x));
  // Whole degrees decide which functions are left out: 90.5 counts as 90.
  auto degrees = static_cast<long long>(x);
  new_lines(2);
  if (degrees % 90 != 0) {
    print_value(language, 3063, tan_deg(x), "\t");
    print_value(language, 3064, cot_deg(x));
    new_lines(2);
    print_value(language, 3065, sec_deg(x), "\t");
  }
  if (degrees % 180 != 0) print_value(language, 3066, csc_deg(x), "\t");
  new_lines(1);
}
