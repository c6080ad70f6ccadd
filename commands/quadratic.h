#pragma once
// The quadratic equation a*x*x + b*x + c = 0 over the real numbers.

struct QuadraticRoots {
  double x1;
  double x2;
};

// Prints the equation on one line, leaving out terms whose coefficient is 0;
// "0" alone when all three are 0.
void print_equation(double a, double b, double c);

// The two roots by the formula; needs a != 0 and b*b - 4*a*c >= 0. With a
// discriminant of 0 (or one within rounding of 0) both roots are the same
// double.
QuadraticRoots solve_quadratic(double a, double b, double c);
