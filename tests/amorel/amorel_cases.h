#pragma once
// Amorel's cases, one table each for the scoring and for the dialog as a
// user types into it, shared by the Qt tests and the Windows tests.

struct ScoreCase {
  const char* name;
  int date1, date2;
  int score;
};

// The worked values of the scoring.
inline const ScoreCase score_cases[] = {
    {"same_day_twice", 20000101, 20000101, 2},
    {"sum_112", 19900101, 19910202, 3},
    {"sum_103", 19700101, 19800101, 4},
    {"sum_167", 20041115, 20041217, 8},
    {"range_ends_sum_39", 18000101, 30001231, 10},
};

// Six field texts in template order (year, month and day of the first
// birthday, then of the second) and whether Start may then be pressed.
// Clear may in every case: each types something.
struct FieldCase {
  const char* name;
  const char* fields[6];
  bool start;
};

inline const FieldCase field_cases[] = {
    {"one_field", {"2000", "", "", "", "", ""}, false},
    {"two_valid_dates", {"2000", "1", "1", "1999", "12", "31"}, true},
    {"month_written_01", {"2000", "01", "01", "2000", "01", "02"}, true},
    {"second_row_missing_a_day", {"2000", "1", "1", "2000", "1", ""}, false},
    {"three_digit_year_800", {"800", "1", "1", "2000", "1", "1"}, false},
    {"five_digit_year", {"20000", "1", "1", "2000", "1", "1"}, false},
    {"three_digit_month_012", {"2000", "012", "1", "2000", "1", "1"}, false},
    {"feb_29_2004", {"2004", "2", "29", "2000", "1", "1"}, true},
    {"feb_29_1900", {"2000", "1", "1", "1900", "2", "29"}, false},
    {"april_31", {"2000", "4", "31", "2000", "1", "1"}, false},
};

// A bonus file (none for nullptr), the fields typed and the record line
// (without its line end) of a pair that scores full marks.
struct FullMarksCase {
  const char* name;
  const char* bonus;
  const char* fields[6];
  const char* record;
};

inline constexpr const char* bonus_file = "[Bonus]\n1=20000101\n2=20000102\n";

inline const FullMarksCase full_marks_cases[] = {
    {"built_in_pair", nullptr, {"1988", "08", "06", "1989", "05", "22"}, "19880806 , 19890522 , 10"},
    {"built_in_pair_swapped", nullptr, {"1989", "5", "22", "1988", "8", "6"}, "19890522 , 19880806 , 10"},
    {"bonus_pair", bonus_file, {"2000", "1", "1", "2000", "1", "2"}, "20000101 , 20000102 , 10"},
    {"bonus_pair_swapped", bonus_file, {"2000", "1", "2", "2000", "1", "1"}, "20000102 , 20000101 , 10"},
    {"built_in_pair_beside_a_bonus_file",
     bonus_file,
     {"1988", "8", "6", "1989", "5", "22"},
     "19880806 , 19890522 , 10"},
};
