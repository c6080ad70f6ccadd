#pragma once
// The local date.

struct LocalDate {
  int year;
  int month;  // 1 to 12
  int day;    // 1 to 31
};

LocalDate local_date();
