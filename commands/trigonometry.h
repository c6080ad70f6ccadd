#pragma once
// Trigonometric functions of an angle in degrees. Only exactly 90 degrees is
// special-cased (sine 1, cosine 0); other angles use the general formula.

double sin_deg(double x);
double cos_deg(double x);
double tan_deg(double x);
double cot_deg(double x);  // 1 / tan_deg(x)
double sec_deg(double x);  // 1 / cos_deg(x)
double csc_deg(double x);  // 1 / sin_deg(x)
