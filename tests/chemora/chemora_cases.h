// What Chemora's main dialog must show, as cases that the Qt tests and the
// Windows tests both run: control ids, positions in dialog units and the
// texts of the fields after a click. UTF-8 texts, no toolkit.
#pragma once

#include <array>

namespace chemora_cases {

// The detail fields by control id, in the order the cases give their texts:
// number, symbol, Chinese name, pinyin, English name, atomic weight, shells,
// melting point, boiling point.
inline constexpr std::array<int, 9> field_ids = {1002, 1005, 1004, 1040, 1003, 1007, 1008, 1009, 1010};

// Enabled element buttons: ids rise with the atomic numbers inside each run.
struct IdRun {
  int first_id;
  int first_number;
  int count;
};
inline constexpr std::array<IdRun, 11> enabled_runs = {{{1000, 1, 2},
                                                        {1006, 3, 1},
                                                        {1011, 4, 15},
                                                        {1027, 19, 12},
                                                        {1041, 31, 27},
                                                        {1068, 72, 18},
                                                        {1086, 104, 6},
                                                        {1101, 89, 1},
                                                        {1102, 58, 14},
                                                        {1116, 57, 1},
                                                        {1117, 90, 14}}};

struct DisabledButton {
  int id;
  const char* caption;
};
inline constexpr std::array<DisabledButton, 9> disabled_buttons = {{{1094, "Uun"},
                                                                    {1095, "Uuu"},
                                                                    {1096, "Uub"},
                                                                    {1097, "Uut"},
                                                                    {1098, "Uuq"},
                                                                    {1131, "Uup"},
                                                                    {1132, "Uuh"},
                                                                    {1133, "Uus"},
                                                                    {1134, "Uuo"}}};

// A button's top-left corner in dialog units; every element button is 15 × 16.
struct ButtonPlace {
  const char* name;
  int id;
  int x;
  int y;
};
inline constexpr std::array<ButtonPlace, 17> button_places = {{
    {"H group 1 period 1", 1000, 21, 21},
    {"He group 18 period 1", 1001, 325, 21},
    {"Be group 2 period 2", 1011, 39, 39},
    {"B group 13 period 2", 1012, 235, 39},
    {"Ar group 18 period 3", 1025, 325, 57},
    {"Zn group 12 period 4", 1038, 217, 75},
    {"Xe group 18 period 5", 1064, 325, 93},
    {"La group 3 period 6", 1067, 57, 112},
    {"Hf group 4 period 6", 1068, 75, 112},
    {"Ac group 3 period 7", 1085, 57, 130},
    {"Mt group 9 period 7", 1091, 164, 130},
    {"Uun group 10 period 7", 1094, 181, 130},
    {"Uuo group 18 period 7", 1134, 325, 130},
    {"La heads lanthanides", 1116, 21, 155},
    {"Lu ends lanthanides", 1115, 259, 155},
    {"Ac heads actinides", 1101, 21, 174},
    {"Lr ends actinides", 1130, 259, 174},
}};

// The nine fields after a click on hydrogen, in the order of field_ids.
inline constexpr std::array<const char*, 9> hydrogen_fields = {
    "1", "H", "氢", "qing1", "Hydrogen", "1.0079", "1", "-259.14C", "-252.87C"};

// Lanthanum and actinium: the button in the main grid and the one heading
// the row below it show the same element.
struct ButtonPair {
  const char* name;
  int in_grid;
  int row_head;
  const char* number;
};
inline constexpr std::array<ButtonPair, 2> button_pairs = {
    {{"lanthanum", 1067, 1116, "57"}, {"actinium", 1085, 1101, "89"}}};

// Elements without a Chinese name, each shown after hydrogen, so an empty
// field shows that nothing stayed behind; their boiling point is "N/A C".
struct NoChineseName {
  const char* name;
  int id;
  const char* symbol;
  const char* pinyin;
  const char* english_name;
};
inline constexpr std::array<NoChineseName, 3> no_chinese_name = {{{"Rf", 1086, "Rf", "lu2", "Rutherfordium"},
                                                                  {"Db", 1087, "Db", "", "Dubnium"},
                                                                  {"Mt", 1091, "Mt", "", "Meitnerium"}}};

// Vanadium's melting point keeps its tolerance sign.
inline constexpr int vanadium_id = 1031;
inline constexpr const char* vanadium_melts = "1890±10C";

}  // namespace chemora_cases
