#include "platform/clock.h"

#include <windows.h>

LocalDate local_date() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return {now.wYear, now.wMonth, now.wDay};
}
