#include "plugins/amorel/amorel_calc.h"

#include "platform/files.h"
#include "platform/profile.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

int DateNumber(int year, int month, int day) { return year * 10000 + month * 100 + day; }

int IsValidDate(int year, int month, int day) {
  if (year > 3000 || year < 1800) return 0;
  if (month < 1 || month > 12) return 0;
  int last = 31;
  if (month == 4 || month == 6 || month == 9 || month == 11) {
    last = 30;
  } else if (month == 2) {
    bool leap = year % 100 != 0 ? year % 4 == 0 : year % 400 == 0;
    last = leap ? 29 : 28;
  }
  return day >= 1 && day <= last ? 1 : 0;
}

int LeadingNumber(const char* text) {
  while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  long long value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) value = std::min(value * 10 + (*text - '0'), INT_MAX + 1LL);
  value = negative ? -value : value;
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

FieldCheck CheckFields(const char* const texts[6]) {
  // Read in the order year 1, year 2, month 1, month 2, day 1, day 2, as
  // the dialog was made to; the order shows in nothing but the members.
  FieldCheck check{};
  int* members[6] = {&check.year1, &check.month1, &check.day1, &check.year2, &check.month2, &check.day2};
  bool valid = true;
  for (int i : {0, 3, 1, 4, 2, 5}) {
    const std::size_t length = std::strlen(texts[i]);
    const std::size_t limit = i % 3 == 0 ? 4 : 2;
    *members[i] = LeadingNumber(texts[i]);
    if (length == 0 || length > limit) valid = false;
    if (length != 0) check.clear = true;
  }
  check.start = valid && IsValidDate(check.year1, check.month1, check.day1) == 1 &&
                IsValidDate(check.year2, check.month2, check.day2) == 1;
  return check;
}

char* CAmorelCalc::ToBaseString(std::uint32_t value, int base, char* out) {
  int length = 0;
  if (base >= 2 && base <= 37) {
    const auto b = static_cast<std::uint32_t>(base);
    do {
      out[length++] = static_cast<char>('0' + value % b);
      value /= b;
    } while (value != 0);
  }
  out[length] = '\0';
  std::reverse(out, out + length);
  return out;
}

int CAmorelCalc::CountMatches(const char* a, const char* b) {
  int count = 0;
  for (; *a != '\0' && *b != '\0'; ++a, ++b) count += *a == *b ? 1 : 0;
  return count;
}

int CAmorelCalc::ComputeScore(int date1, int date2) {
  int sum = 0;
  char s1[256];
  char s2[256];
  for (int base = 2; base <= 37; ++base) {
    if (base == 10) continue;
    ToBaseString(static_cast<std::uint32_t>(date1), base, s1);
    ToBaseString(static_cast<std::uint32_t>(date2), base, s2);
    sum += CountMatches(s1, s2);
  }
  return sum % 10 + 1;
}

BonusPair ReadBonusPair(const char* path) {
  return {profile_get_int("Bonus", "1", kBuiltInPair.first, path),
          profile_get_int("Bonus", "2", kBuiltInPair.second, path)};
}

static bool is_pair(int date1, int date2, BonusPair pair) {
  return (date1 == pair.first && date2 == pair.second) || (date2 == pair.first && date1 == pair.second);
}

int LoveScore(int date1, int date2, BonusPair bonus) {
  if (is_pair(date1, date2, kBuiltInPair) || is_pair(date1, date2, bonus)) return 10;
  return CAmorelCalc().ComputeScore(date1, date2);
}

bool AppendRecord(const char* path, int date1, int date2, int score) {
  // The line end of a file written in text mode: CR LF on Windows.
#ifdef _WIN32
  const char* line_end = "\r\n";
#else
  const char* line_end = "\n";
#endif
  char line[48];
  std::snprintf(line, sizeof line, "%d , %d , %d%s", date1, date2, score, line_end);
  return append_to_file(path, line);
}
