#pragma once
// The little the plug-in dialogs need from a dialog framework, on Qt:
// dialog units, the dialog font, control ids, the window menu with its About
// item, the program icon, and the start-up of a dialog application.

#include <QFont>
#include <QIcon>
#include <QMessageBox>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>

class QCoreApplication;
class QDialog;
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

// A rectangle given in dialog units (x, y, width, height) converted to
// pixels: each of the four numbers on its own, x and width with base x / 4,
// y and height with base y / 8.
QRect to_pixels(const QRect& dialog_units, BaseUnits units);

// The font of the dialogs: 宋体 (SimSun) 9 pt where it is installed, else
// the system's Chinese font at 9 pt.
QFont dialog_font();

// Makes `dialog` a fixed-size dialog whose client area is `width` × `height`
// dialog units of the dialog font: sets that font, the caption, the program
// icon and a title bar with a close box only (no help, minimise or maximise
// box). Returns the base units for placing its controls.
BaseUnits setup_dialog(QDialog* dialog, const QString& caption, int width, int height);

// Sets the geometry of `control` from its dialog-unit rectangle
// (x, y, width, height) inside its parent.
void place(QWidget* control, int x, int y, int width, int height, BaseUnits units);

// The OK button of a box: "确定", control id 1 ("IDOK"), the default button,
// 50 × 14 dialog units at (x, y); a click accepts `dialog`.
QPushButton* add_ok_button(QDialog* dialog, int x, int y, BaseUnits units);

// Keeps a resource id on a control: the object name becomes `name`
// (such as "IDC_START") and the property "controlId" holds `id`.
void set_control_id(QWidget* control, int id, const char* name);

// The control below `root` whose "controlId" is `id`, or null.
QWidget* find_control(const QWidget* root, int id);

template <class T>
T* control(const QWidget* root, int id) {
  return qobject_cast<T*>(find_control(root, id));
}

// Gives `dialog` the window menu that stands in for the system menu (a
// window manager owns the real one): "关闭(&C)", which closes the dialog as
// its close box does, and, when `about_text` is not empty, a separator and an
// item with that text that calls `on_about`. The menu opens at the pointer on
// a right-click on the dialog (not on a control with a menu of its own) and
// at the dialog's top left corner on Alt+Space; Alt+F4 closes the dialog.
// The dialog owns the menu.
QMenu* add_window_menu(QDialog* dialog, const QString& about_text,
                       std::function<void()> on_about);

// Shows a modal message box over `parent` and returns the button pressed,
// as a Chinese system's message box: text-only buttons that read "确定", "取消", "是"
// and "否"; `default_button` is the one that Enter presses.
QMessageBox::StandardButton message_box(QWidget* parent, const QString& text,
                                        const QString& caption, QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton default_button);

// Makes Qt's own texts in the standard context menu of an edit field Chinese,
// as a Chinese system words them ("复制(&C)", "全选(&A)", ...), for as long
// as `app` lives. DialogApp::run does this for every plug-in.
void use_chinese_qt_texts(QCoreApplication* app);

// The program icon, a 32 × 32 and a 16 × 16 image.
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

  // Makes the one QApplication, with the name, the program icon and the
  // dialog font, and calls InitInstance. If that returns false (the dialog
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
