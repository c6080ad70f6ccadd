#pragma once
// Message boxes as Windows shows them, on Qt: the icon beside the text, a row
// of text-only buttons below it, and a box at least as wide as its caption
// needs in the title bar.

#include <QDialog>
#include <QList>
#include <QMessageBox>
#include <QString>

class QPushButton;

namespace dialogkit {

// The width a window needs for `caption` in a title bar whose font is the
// window manager's, which a program cannot know: the caption in the title
// font of the system made bold and at least 10 pt, and room for the window
// icon and three buttons beside it.
int caption_room(const QString& caption);

// A modal box of the buttons Ok, Cancel, Yes and No of `buttons`, in that
// order, worded "确定", "取消", "是" and "否" in the language of the texts.
// Enter presses the default button; Esc and the close box answer Cancel, or
// OK in a box whose only button it is, and do nothing in a box of Yes and No.
class MessageBox : public QDialog {
  Q_OBJECT

public:
  MessageBox(QWidget* parent, const QString& text, const QString& caption, QMessageBox::Icon icon,
             QMessageBox::StandardButtons buttons, QMessageBox::StandardButton default_answer);

  QString text() const { return text_; }
  QMessageBox::Icon icon() const { return icon_; }
  // The buttons from left to right.
  QList<QPushButton*> buttons() const { return buttons_; }
  // The button that answers `which`, or null.
  QPushButton* button(QMessageBox::StandardButton which) const;
  QPushButton* default_button() const { return default_; }

  // Runs the box; the button pressed, or NoButton when it closed otherwise.
  QMessageBox::StandardButton answer();

public slots:
  void reject() override;

private:
  QString text_;
  QMessageBox::Icon icon_;
  QList<QPushButton*> buttons_;
  QPushButton* default_ = nullptr;
};

// Shows a MessageBox over `parent` and returns the button pressed;
// `default_button` is the one that Enter presses.
QMessageBox::StandardButton message_box(QWidget* parent, const QString& text, const QString& caption,
                                        QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton default_button);

}  // namespace dialogkit
