#pragma once
// The love index without any window: the date check, the score from two
// birthdays, the bonus pair and the record file.

#include <cstdint>

// A date packed as year × 10000 + month × 100 + day (19880806 is 6 August
// 1988); valid dates lie between 18000101 and 30001231.
int DateNumber(int year, int month, int day);

// 1 for a date of the Gregorian calendar from the year 1800 to 3000, else 0.
int IsValidDate(int year, int month, int day);

// The number at the start of `text` as the C library's atoi reads it
// (blanks, a sign, digits; 0 when there is none), held at the int limits
// instead of overflowing.
int LeadingNumber(const char* text);

// What the periodic check reads from the six fields: the two birthdays,
// whether Start may be pressed (both rows hold valid dates, each field no
// longer than its limit in bytes, 4 for a year and 2 for a month or day) and
// whether Clear may (any field holds text).
struct FieldCheck {
  int year1, month1, day1, year2, month2, day2;
  bool start;
  bool clear;
};

// The check of the six field texts, in template order: year, month and day
// of the first birthday, then of the second.
FieldCheck CheckFields(const char* const texts[6]);

// The scoring; it has no data, so any instance gives the same results.
class CAmorelCalc {
public:
  // Writes `value` in `base` (2 to 37) into `out`, most significant digit
  // first and without leading zeros ("0" for 0); digits above 9 are the
  // characters after '9' in ASCII (10 is ':', 36 is 'T'). `out` needs room
  // for 33 bytes. Another base gives "". Returns `out`.
  char* ToBaseString(std::uint32_t value, int base, char* out);

  // The number of positions at which both strings have the same character.
  int CountMatches(const char* a, const char* b);

  // The score of two date numbers, 1 to 10: the matches of their digit
  // strings in the bases 2 to 9 and 11 to 37, summed, mod 10, plus 1.
  int ComputeScore(int date1, int date2);
};

// The pair of birthdays that scores full marks without computing.
struct BonusPair {
  int first;
  int second;
};

// The built-in pair, 6 August 1988 and 22 May 1989; also the defaults of the
// bonus file.
inline constexpr BonusPair kBuiltInPair{19880806, 19890522};

// The pair of the bonus file at `path` (a relative name starts from the
// current directory): keys "1" and "2" of section "Bonus", read as the
// profile functions read integers; a missing file, section or key gives the
// built-in pair's date.
BonusPair ReadBonusPair(const char* path);

// The love index: 10 for the built-in pair and for `bonus`, each in either
// order, else ComputeScore.
int LoveScore(int date1, int date2, BonusPair bonus);

// Appends the line "date1 , date2 , score" and a line end to the record
// file at `path` (a line feed; carriage return and line feed on Windows, as
// a file written in text mode has it), creating it when missing. False when it cannot be written.
bool AppendRecord(const char* path, int date1, int date2, int score);
