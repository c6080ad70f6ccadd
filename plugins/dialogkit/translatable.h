// Marks a text for translation where no Qt is included, as in the layout
// tables that the Windows dialogs share: the macro is the text itself, and
// lupdate collects it in `context` as it does QT_TRANSLATE_NOOP.
#pragma once

#define KELVRA_TRANSLATE_NOOP(context, text) text
