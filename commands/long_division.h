#pragma once
// Long division with decimal places (command Rema).

// Long division: the quotient with "%d." and then `digits` decimal places,
// cut off, a line break after every sixtieth place. Prints nothing for a
// divisor below 1.
void print_decimal_expansion(int dividend, int divisor, int digits);
