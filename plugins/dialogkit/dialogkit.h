#pragma once
// The little the plug-in dialogs need from a dialog framework, on Qt:
// dialog units, the dialog font, control ids, the window menu with its About
// item, the program icon, the language of the texts, and the start-up of a
// dialog application.

#include <QCoreApplication>
#include <QFont>
#include <QIcon>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>

#include "plugins/dialogkit/dialog_rect.h"
#include "plugins/saved_language.h"

class QDialog;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;

namespace dialogkit {

// Pixels per dialog unit, as Windows derives them from the dialog font:
// x = (width of "A".."Z" and "a".."z" / 26 + 1) / 2, y = the font's height.
// One horizontal dialog unit is x / 4 pixels, one vertical unit y / 8.
struct BaseUnits {
  int x;
  int y;
};

// a * b / c rounded to the nearest integer, halves away from zero, as
// Windows' MulDiv; -1 when c is 0.
int mul_div(int a, int b, int c);

// The base units of `font`.
BaseUnits base_units(const QFont& font);

// A rectangle in dialog units converted to pixels: each of the four numbers
// on its own, x and width with base x / 4, y and height with base y / 8.
QRect to_pixels(DialogRect dialog_units, BaseUnits units);

// The font of the dialogs, 9 pt: 宋体 (SimSun) where it is installed, else
// a Ming/Song typeface of the same metrics (AR PL UMing, base units 6 × 12
// at 96 dpi as SimSun's), else another Chinese font of the system.
QFont dialog_font();

// Makes `dialog` a fixed-size dialog whose client area is `width` × `height`
// dialog units of the dialog font: sets that font, the caption, the program
// icon and a title bar with a close box only (no help, minimise or maximise
// box). Returns the base units for placing its controls.
BaseUnits setup_dialog(QDialog* dialog, const QString& caption, int width, int height);

// Sets the geometry of `control` from its dialog-unit rectangle inside its
// parent.
void place(QWidget* control, DialogRect at, BaseUnits units);

// A static text control: `text` as plain text at `at`, from the top of the
// control and its left edge (or its right one, for Qt::AlignRight).
QLabel* add_label(QWidget* parent, const QString& text, DialogRect at, BaseUnits units,
                  Qt::Alignment horizontal = Qt::AlignLeft);

// A group box with the title `title` at `at`, drawn as Windows draws one:
// an etched frame whose top line runs through the middle of the title, which
// stands in a gap of the line near its left end. (Qt's styles put the frame
// below the title, so a control placed for the Windows frame touches the
// line.) Created beneath the controls already in `parent`, which it frames.
QGroupBox* add_group_box(QWidget* parent, const QString& title, DialogRect at, BaseUnits units);

// The OK button of a box: "确定", control id 1 ("IDOK"), the default button,
// 50 × 14 dialog units at (x, y); a click accepts `dialog`.
QPushButton* add_ok_button(QDialog* dialog, int x, int y, BaseUnits units);

// Lays out `dialog` as the small About box of a plug-in, 235 × 52 dialog
// units: the program icon at (8, 5), `version` at (40, 13) and `notice` at
// (8, 32), each 119 × 8 and shown as plain text, and the OK button at (173, 8).
void setup_about_box(QDialog* dialog, const QString& caption, const QString& version, const QString& notice);

// Keeps a resource id on a control: the object name becomes `name`
// (such as "IDC_START") and the property "controlId" holds `id`.
void set_control_id(QWidget* control, int id, const char* name);

// The control below `root` whose "controlId" is `id`, or null.
QWidget* find_control(const QWidget* root, int id);

template <class T>
T* control(const QWidget* root, int id) {
  return qobject_cast<T*>(find_control(root, id));
}

// Gives `window` the window menu that stands in for the system menu (a
// window manager owns the real one): "关闭(&C)", which closes the window as
// its close box does, and, when `about_text` is not empty, a separator and an
// item with that text that calls `on_about`, as F1 does too. The menu opens
// at the pointer on a right-click on the window (not on a control with a
// menu of its own) and at the window's top left corner on Alt+Space, the
// Menu key and Shift+F10; Alt+F4 closes the window. The window owns the menu.
QMenu* add_window_menu(QWidget* window, const QString& about_text, std::function<void()> on_about);

// Language ids as the console program saves them, and the saved one.
using plugin_language::kChinese;
using plugin_language::kEnglish;
using plugin_language::saved_language;

// Shows the plug-ins' texts in `language` from now on, for as long as `app`
// lives: English for kEnglish, from the built-in translation; Chinese, the
// texts as the dialogs were drawn, for any other id. In Chinese, Qt's own
// texts in the context menu of an edit field are Chinese too, worded as a
// Chinese system words them ("复制(&C)", "全选(&A)", ...). Widgets made
// afterwards take the texts of the new language.
void use_language(QCoreApplication* app, int language);

// The language last set by use_language: kEnglish or kChinese.
int current_language();

// The language saved in "kvlg.kvi" in the working folder, for `app`: what
// every plug-in does at its start.
void use_saved_language(QCoreApplication* app);

// The program's own icon, the picture of its desktop entry: drawn from the
// SVG that the program builds in as ":/program/icon.svg", at 16, 32 and 48
// pixels and at any other size.
QIcon program_icon();

// The start-up of a dialog application: one static object of a derived
// class, whose run() is all that main() calls.
class DialogApp {
public:
  // `name` is the application name, the program file's name (for example
  // "Amorel"); message boxes use it as their caption.
  explicit DialogApp(const char* name) : name_(name) {}
  virtual ~DialogApp() = default;
  DialogApp(const DialogApp&) = delete;
  DialogApp& operator=(const DialogApp&) = delete;

  // Makes the one QApplication, with the name, the program icon, the dialog
  // font and the saved language, and calls InitInstance. If that returns false (the dialog
  // has run modally and closed), the program ends with 0; if true, the event
  // loop runs until the last window closes.
  int run(int argc, char** argv);

protected:
  // Runs the main dialog, typically with exec(); returns false to end.
  virtual bool InitInstance() = 0;

private:
  const char* name_;
};

}  // namespace dialogkit
