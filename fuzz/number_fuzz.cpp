// The number-text rule and the three conversions: any bytes, including
// texts the rule refuses (the conversions must stay defined for a caller
// that skipped it), and for the texts it accepts, results that agree with
// each other and stay within the bounds ten bytes allow.

#include "commands/input.h"
#include "fuzz_check.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const bool number = is_number_text(text);
  const long long wide = text_to_int64(text);
  const int narrow = text_to_integer(text);
  const double real = text_to_real(text);

  // The integer conversion is the 64-bit one held within 32 bits.
  FUZZ_CHECK(narrow == (wide > INT_MAX ? INT_MAX : wide < INT_MIN ? INT_MIN : wide));
  if (!number) return 0;

  FUZZ_CHECK(text.size() <= 10);
  FUZZ_CHECK(text.find('-', 1) == std::string::npos);
  FUZZ_CHECK(text.empty() || text[0] != '.');
  FUZZ_CHECK(text.find('.') == text.rfind('.'));
  FUZZ_CHECK(text.find_first_not_of("0123456789-.") == std::string::npos);

  // "-999999999" and "9999999999" are the extremes that fit in ten bytes.
  FUZZ_CHECK(wide >= -999999999LL && wide <= 9999999999LL);
  // The real reading drops to the integer one when its fraction is cut:
  // ten digits are exact in a double, so the two never disagree.
  FUZZ_CHECK(std::isfinite(real));
  FUZZ_CHECK(std::trunc(real) == static_cast<double>(wide));
  FUZZ_CHECK((wide < 0) == (real <= -1.0));
  return 0;
}
