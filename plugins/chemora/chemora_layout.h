// The layout of Chemora's main dialog in dialog units: the element buttons,
// the labels of the grid and the detail fields with their labels. Plain data,
// like a dialog template; the dialog turns it into widgets.
#pragma once

#include "plugins/chemora/element_table.h"

#include <array>
#include <string_view>
#include <vector>

// x, y, width, height in dialog units.
struct DialogRect {
    int x;
    int y;
    int width;
    int height;
};

inline constexpr int kDialogWidth = 353;
inline constexpr int kDialogHeight = 277;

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

// A button's caption: the Chinese name up to 103, the symbol from 104 on.
std::string_view element_caption(int number);

enum class Align { Left, Right };

struct StaticText {
    const char* text; // UTF-8
    DialogRect rect;
    Align align;
};

// The labels of the grid: period numbers, group numerals, the series names
// and the separator line above the detail panel.
extern const std::array<StaticText, 20> kGridLabels;

// A read-only field of the detail panel and the label to its left.
struct DetailField {
    int id;
    const char* name; // control name, such as "IDC_NUMBER"
    std::string_view ElementRecord::*text;
    DialogRect rect;
    StaticText label;
};

// The nine detail fields, in the order in which an element is shown.
extern const std::array<DetailField, 9> kDetailFields;
