#include "plugins/pendro/table_lines.h"

#include "pendro/pendro_cases.h"

#include <gtest/gtest.h>

namespace pendro_cases {

// Names the case in test output in place of its bytes.
void PrintTo(const LineCase& line_case, std::ostream* out) { *out << line_case.name; }

}  // namespace pendro_cases

namespace {

using pendro_cases::LineCase;

class TableLine : public testing::TestWithParam<LineCase> {};

TEST_P(TableLine, IsExact) {
  const std::vector<std::string> lines = table_lines();
  ASSERT_EQ(lines.size(), 10u) << "nothing follows line 10";
  EXPECT_EQ(lines[GetParam().number - 1], GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(TableLines, TableLine, testing::ValuesIn(pendro_cases::line_cases),
                         [](const testing::TestParamInfo<LineCase>& test) { return test.param.name; });

TEST(PrintNumber, SignPositionDigitsTrailingBlank) {
  EXPECT_EQ(print_number(0), " 0 ");
  EXPECT_EQ(print_number(81), " 81 ");
  EXPECT_EQ(print_number(-7), "-7 ");
}

}  // namespace
