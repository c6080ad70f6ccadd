#pragma once
// Number input shared by all commands, and the pieces of the command screen
// that every command prints the same way.

#include <string>

// Answers of confirm_large_input.
inline constexpr int confirm_go_on = 1005;
inline constexpr int confirm_cancel = 1006;

// True when the typed text may be converted: at most 10 bytes of digits, a
// "-" only first, at most one "." and not first. The empty text passes.
bool is_number_text(const std::string& text);

// Conversions of a text that passed is_number_text.
int text_to_integer(const std::string& text);
double text_to_real(const std::string& text);
long long text_to_int64(const std::string& text);

// Readers: loop until a typed value is a number within the bounds (both
// inclusive), beeping and showing the allowed range otherwise. They print
// nothing before reading and nothing after a good value.
int read_integer(int min, int max, int language);
double read_real(double min, double max, int language);
long long read_uint32(int language);  // 0 to 4294967295

// The bound labels of a range message: "<3041><lower>\t<3042><upper>",
// each bound after `gap`.
void print_range_bounds(int language, long long lower, long long upper, const char* gap = "");

// Range messages of the readers.
void show_int_range_error(int min, int max, int value, int language);
void show_real_range_error(int min, int max, double value, int language);

// confirm_go_on at once when value <= limit; otherwise asks (y, n, t).
int confirm_large_input(int value, int limit, int language);

// The command screen: a cleared screen with the command's title.
void command_title(int language, int number, const char* section);

// Two line breaks and a prompt text, before a reader.
void command_prompt(int language, int number, const char* section);

// Asks confirm_large_input; on a cancel it redraws the main menu and returns
// false, and the command ends.
bool command_confirmed(int value, int limit, int language);

// The main menu redrawn and one line break: results start under it.
void command_results(int language);

// Two line breaks, the count label (3023, "Prim"), " %d" and a line break.
void print_count(int language, int count);
