#pragma once
// Random numbers (key b).

// The next number of the program's random source, 0 to 32767. The source is
// never seeded from the clock: every run gives the same sequence, continued
// across uses of the command.
int random_draw();

// Prints `count` numbers drawn from [low, high], each with a comma, eight a
// line; draws outside the range are thrown away.
void print_random_numbers(int low, int high, int count);
