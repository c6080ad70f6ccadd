#include "plugins/chemora/chemora_layout.h"

#include "plugins/chemora/chemora_ids.h"
#include "plugins/dialogkit/translatable.h"

namespace {

constexpr int kGroupX[18] = {21,  39,  57,  75,  93,  111, 129, 147, 164,
                             181, 199, 217, 235, 253, 271, 289, 307, 325};
constexpr int kPeriodY[7] = {21, 39, 57, 75, 93, 112, 130};
constexpr int kLanthanideY = 155;
constexpr int kActinideY = 174;

// Control ids rise with the atomic numbers inside each run.
struct IdRun {
  int firstId;
  int firstNumber;
  int count;
  bool enabled;
  bool seriesRow;  // in the lanthanide or actinide row below the grid
};

constexpr IdRun kIdRuns[] = {
    {1000, 1, 2, true, false},    {1006, 3, 1, true, false},    {1011, 4, 15, true, false},
    {1027, 19, 12, true, false},  {1041, 31, 27, true, false},  {1068, 72, 18, true, false},
    {1086, 104, 6, true, false},  {1094, 110, 5, false, false}, {1101, 89, 1, true, true},
    {1102, 58, 14, true, true},   {1116, 57, 1, true, true},    {1117, 90, 14, true, true},
    {1131, 115, 4, false, false},
};

struct Cell {
  int group;
  int period;
};

// Group and period of an element placed in the main grid (all but 58-71 and
// 90-103, which stand in the rows below it).
Cell grid_cell(int n) {
  if (n <= 2) return {n == 1 ? 1 : 18, 1};
  if (n <= 18) {
    int k = n <= 10 ? n - 3 : n - 11;  // two s-block elements, then groups 13-18
    return {k < 2 ? k + 1 : k + 11, n <= 10 ? 2 : 3};
  }
  if (n <= 54) return {n <= 36 ? n - 18 : n - 36, n <= 36 ? 4 : 5};
  if (n <= 86) return {n <= 57 ? n - 54 : n - 68, 6};
  return {n <= 89 ? n - 86 : n - 100, 7};
}

DialogRect button_rect(int number, bool seriesRow) {
  if (seriesRow) {
    bool lanthanide = number <= 71;
    int k = number - (lanthanide ? 57 : 89);
    return {21 + 17 * k, lanthanide ? kLanthanideY : kActinideY, kButtonWidth, kButtonHeight};
  }
  Cell cell = grid_cell(number);
  return {kGroupX[cell.group - 1], kPeriodY[cell.period - 1], kButtonWidth, kButtonHeight};
}

}  // namespace

int group_x(int group) { return kGroupX[group - 1]; }

std::vector<ElementButton> element_buttons() {
  std::vector<ElementButton> buttons;
  for (const IdRun& run : kIdRuns) {
    for (int i = 0; i < run.count; ++i) {
      int number = run.firstNumber + i;
      buttons.push_back({run.firstId + i, number, button_rect(number, run.seriesRow), run.enabled});
    }
  }
  return buttons;
}

std::string_view element_caption(int number, bool chinese) {
  const ElementRecord& e = element_by_number(number);
  return chinese && number <= 103 ? e.chineseName : e.symbol;
}

const std::array<StaticText, 18> kGridLabels = {{
    {"1", {11, 25, 8, 8}, Align::Left},
    {"2", {11, 42, 8, 8}, Align::Left},
    {"3", {11, 60, 8, 8}, Align::Left},
    {"4", {11, 78, 8, 8}, Align::Left},
    {"5", {11, 97, 8, 8}, Align::Left},
    {"6", {11, 115, 8, 8}, Align::Left},
    {"7", {11, 133, 8, 8}, Align::Left},
    {"ⅠA", {22, 10, 14, 8}, Align::Left},
    {"0", {331, 10, 8, 8}, Align::Left},
    {"ⅡA", {41, 27, 14, 8}, Align::Left},
    {"ⅢA", {238, 27, 14, 8}, Align::Left},
    {"ⅣA", {255, 27, 14, 8}, Align::Left},
    {"ⅤA", {273, 27, 14, 8}, Align::Left},
    {"ⅥA", {291, 27, 14, 8}, Align::Left},
    {"ⅦA", {308, 27, 14, 8}, Align::Left},
    // One character wide, so the two characters stand one above the other.
    {KELVRA_TRANSLATE_NOOP("CChemoraDlg", "镧系"), {9, 155, 8, 17}, Align::Left},
    {KELVRA_TRANSLATE_NOOP("CChemoraDlg", "锕系"), {9, 175, 8, 17}, Align::Left},
    {"------------------------------------------------------------------------------------",
     {7, 197, 338, 9},
     Align::Left},
}};

const std::array<ColumnStrip, 2> kColumnStrips = {{
    {{"ⅢB ⅣB  ⅤB ⅥB", {60, 63, 69, 8}, Align::Left}, {3, 4, 5, 6}},
    // 104 units, not 100: "ⅡB" of a Song face wider than the design font's
    // would wrap out of sight; the strip still ends before group 13.
    {{"ⅦB      ⅧB     ⅠB  ⅡB ", {131, 63, 104, 8}, Align::Left}, {7, 9, 11, 12}},
}};

const std::array<DetailField, 9> kDetailFields = {{
    {IDC_NUMBER,
     "IDC_NUMBER",
     &ElementRecord::number,
     {68, 212, 16, 12},
     {KELVRA_TRANSLATE_NOOP("CChemoraDlg", "原子序数:"), {19, 212, 45, 10}, Align::Right}},
    {IDC_SYMBOL,
     "IDC_SYMBOL",
     &ElementRecord::symbol,
     {188, 212, 16, 12},
     {KELVRA_TRANSLATE_NOOP("CChemoraDlg", "元素符号:"), {148, 212, 37, 8}, Align::Left}},
    {IDC_CHINESE_NAME,
     "IDC_CHINESE_NAME",
     &ElementRecord::chineseName,
     {68, 227, 16, 12},
     {KELVRA_TRANSLATE_NOOP("CChemoraDlg", "元素中文名:"), {19, 227, 45, 10}, Align::Right}},
    {IDC_PINYIN,
     "IDC_PINYIN",
     &ElementRecord::pinyin,
     {188, 227, 39, 12},
     {KELVRA_TRANSLATE_NOOP("CChemoraDlg", "拼音:"), {161, 227, 22, 10}, Align::Right}},
    {IDC_ENGLISH_NAME,
     "IDC_ENGLISH_NAME",
     &ElementRecord::englishName,
     {283, 227, 53, 12},
     {KELVRA_TRANSLATE_NOOP("CChemoraDlg", "元素英文名:"), {234, 227, 45, 10}, Align::Right}},
    {IDC_ATOMIC_WEIGHT,
     "IDC_ATOMIC_WEIGHT",
     &ElementRecord::atomicWeight,
     {283, 212, 61, 12},
     {KELVRA_TRANSLATE_NOOP("CChemoraDlg", "原子量:"), {251, 212, 29, 8}, Align::Left}},
    {IDC_SHELLS,
     "IDC_SHELLS",
     &ElementRecord::shells,
     {68, 241, 78, 12},
     {KELVRA_TRANSLATE_NOOP("CChemoraDlg", "核外电子分布:"), {9, 241, 55, 10}, Align::Right}},
    // Helium's melting point, "-272C26ATM", is as wide as 40 units of the
    // design font, which the field's margins cut: 44 units show it whole.
    {IDC_MELTING_POINT,
     "IDC_MELTING_POINT",
     &ElementRecord::meltingPoint,
     {188, 241, 44, 12},
     {KELVRA_TRANSLATE_NOOP("CChemoraDlg", "熔点:"), {162, 241, 21, 10}, Align::Right}},
    {IDC_BOILING_POINT,
     "IDC_BOILING_POINT",
     &ElementRecord::boilingPoint,
     {284, 241, 59, 12},
     {KELVRA_TRANSLATE_NOOP("CChemoraDlg", "沸点:"), {258, 241, 21, 10}, Align::Right}},
}};
