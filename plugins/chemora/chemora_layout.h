// The layout of Chemora's main dialog in dialog units: the element buttons,
// the labels of the grid and the detail fields with their labels. Plain data,
// like a dialog template; the dialog turns it into widgets.
#pragma once

#include "plugins/chemora/element_table.h"
#include "plugins/dialogkit/dialog_rect.h"

#include <array>
#include <string_view>
#include <vector>

// Places in dialog units, as the dialog kit gives them to widgets.
using dialogkit::DialogRect;

inline constexpr int kDialogWidth = 353;
inline constexpr int kDialogHeight = 277;
inline constexpr int kButtonWidth = 15;
inline constexpr int kButtonHeight = 16;

// The x of the column of group `group` (1..18).
int group_x(int group);

// One button of the periodic table. An enabled button shows the element of
// atomic number `number`; the nine disabled ones stand for 110 to 118.
struct ElementButton {
  int id;
  int number;
  DialogRect rect;
  bool enabled;
};

// The 120 element buttons, in the order of their control ids: the main grid
// by group and period, then the lanthanide and actinide rows, each headed by
// a second button of lanthanum and of actinium.
std::vector<ElementButton> element_buttons();

// A button's caption: in Chinese the Chinese name up to 103 and the symbol
// from 104 on; in any other language the symbol.
std::string_view element_caption(int number, bool chinese);

enum class Align { Left, Right };

struct StaticText {
  const char* text;  // UTF-8, the Chinese source text of a translation
  DialogRect rect;
  Align align;
};

// The labels of the grid: period numbers, group numerals, the series names
// and the separator line above the detail panel.
extern const std::array<StaticText, 18> kGridLabels;

// A strip of group numerals over the transition metals: its text spaces the
// numerals with blanks for the design font, and each blank-separated numeral
// belongs over the column of one group, which places it in any font.
struct ColumnStrip {
  StaticText label;
  std::array<int, 4> groups;
};

// The two strips over period 4: IIIB to VIB, then VIIB, VIIIB (over the
// middle of its three columns), IB and IIB.
extern const std::array<ColumnStrip, 2> kColumnStrips;

// A read-only field of the detail panel and the label to its left.
struct DetailField {
  int id;
  const char* name;  // control name, such as "IDC_NUMBER"
  std::string_view ElementRecord::*text;
  DialogRect rect;
  StaticText label;
};

// The nine detail fields, in the order in which an element is shown.
extern const std::array<DetailField, 9> kDetailFields;
