#include "commands/quadratic.h"

#include "commands/commands.h"
#include "commands/input.h"
#include "platform/console.h"
#include "screen/screen.h"
#include "screen/texts.h"

#include <cmath>

namespace {

const char section[] = "Eqrt";

// b*b - 4*a*c, with a rounding remainder taken as 0: typed decimals such as
// 0.1 are not exact in binary, and a double root like that of
// 0.1 x^2 + 0.6 x + 0.9 would otherwise come out as "no real roots".
double discriminant(double a, double b, double c) {
  double d = b * b - 4 * a * c;
  double scale = std::fmax(b * b, std::fabs(4 * a * c));
  return std::fabs(d) <= 1e-12 * scale ? 0.0 : d;
}

// A root that comes out as -0.0 is shown as 0.
double without_negative_zero(double x) { return x == 0.0 ? 0.0 : x; }

// Reads the coefficients until the equation has real roots; each refused
// pass stays on screen above the next one.
void read_coefficients(int language, double& a, double& b, double& c) {
  for (;;) {
    new_lines(2);
    con_print("ax*x+bx+c=0");
    command_prompt(language, 3016, section);
    new_lines(2);
    con_print("a:");
    a = read_real(-23169, 23170, language);
    new_lines(2);
    con_print("b:");
    b = read_real(-46339, 46340, language);
    new_lines(2);
    con_print("c:");
    c = read_real(-23169, 23170, language);
    if (discriminant(a, b, c) >= 0) return;
    play_alert();
    new_lines(1);
    print_text(language, 3017, section);
    con_printf("%d", 0);
  }
}

// With a = 0 the equation is linear, or no equation at all.
void print_linear_roots(double b, double c, int language) {
  if (b != 0) {
    print_text(language, 3087, section);
    new_lines(2);
    con_printf("x=%f", without_negative_zero(-c / b));
  } else {
    print_text(language, c != 0 ? 3085 : 3086, section);
  }
}

void print_quadratic_roots(double a, double b, double c, int language) {
  print_text(language, 3018, section);
  QuadraticRoots roots = solve_quadratic(a, b, c);
  new_lines(2);
  double x1 = without_negative_zero(roots.x1);
  double x2 = without_negative_zero(roots.x2);
  if (roots.x1 == roots.x2)
    con_printf("x=%f", x1);
  else
    con_printf("x1=%f    x2=%f", x1, x2);
}

}  // namespace

void print_equation(double a, double b, double c) {
  if (a != 0) con_printf("%f X^2", a);
  if (b != 0) {
    con_printf(b < 0 ? "%f" : a != 0 ? "+ %f" : " %f", b);
    con_print(" X");
  }
  if (c != 0) con_printf(c < 0 ? "%f" : a != 0 || b != 0 ? "+ %f" : " %f", c);
  con_print(a != 0 || b != 0 || c != 0 ? "=0" : "0");
}

QuadraticRoots solve_quadratic(double a, double b, double c) {
  double s = std::sqrt(discriminant(a, b, c));
  return {(-b + s) / (2 * a), (-b - s) / (2 * a)};
}

void cmd_quadratic(int language) {
  command_title(language, 3015, section);
  double a, b, c;
  read_coefficients(language, a, b, c);
  command_results(language);
  print_equation(a, b, c);
  new_lines(2);
  if (a != 0)
    print_quadratic_roots(a, b, c, language);
  else
    print_linear_roots(b, c, language);
  new_lines(1);
}
