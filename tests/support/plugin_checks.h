#pragma once
// Checks that every plug-in window passes: its texts fit their controls, an
// English window shows no Chinese, and its icon is the picture of its
// desktop entry. Header-only, for the Qt Test programs of the three plug-ins.

#include "plugins/dialogkit/dialogkit.h"

#include "kelvra_plugin_names.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

namespace plugin_checks {

// The first text of `window` that does not fit its control, with the room
// it needs and the room it has; empty when all fit. A label must hold its
// wrapped lines, each line 8 dialog units high as in a dialog template; a
// button its caption without the mnemonic's "&"; a group box its title; an
// edit field its text. Labels named "groupNumerals" place their words
// themselves and are measured by their own test.
inline QString first_misfit(const QWidget* window) {
  auto report = [](const QString& text, QSize needed, QSize room) {
    return QStringLiteral("\"%1\" needs %2 x %3 px, has %4 x %5")
        .arg(text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
  };
  for (const QLabel* label : window->findChildren<QLabel*>()) {
    if (label->text().isEmpty() || label->objectName() == QStringLiteral("groupNumerals")) continue;
    const QFontMetrics metrics = label->fontMetrics();
    const int flags = label->wordWrap() ? Qt::TextWordWrap | Qt::TextExpandTabs : Qt::TextExpandTabs;
    const QRect needed = metrics.boundingRect(label->rect(), flags, label->text());
    const int lines = needed.height() / metrics.lineSpacing();
    if (needed.width() > label->width() || lines * metrics.height() > label->height())
      return report(label->text(), {needed.width(), lines * metrics.height()}, label->size());
  }
  for (const QPushButton* button : window->findChildren<QPushButton*>()) {
    QString caption = button->text();
    caption.remove(u'&');
    const int needed = button->fontMetrics().horizontalAdvance(caption) + 2;
    if (needed > button->width()) return report(button->text(), {needed, 0}, button->size());
  }
  for (const QGroupBox* group : window->findChildren<QGroupBox*>()) {
    const int needed = group->fontMetrics().horizontalAdvance(group->title()) + 12;
    if (needed > group->width()) return report(group->title(), {needed, 0}, group->size());
  }
  for (const QLineEdit* edit : window->findChildren<QLineEdit*>()) {
    const int needed = edit->fontMetrics().horizontalAdvance(edit->text());
    if (needed >= edit->contentsRect().width())
      return report(edit->text(), {needed, 0}, edit->contentsRect().size());
  }
  return {};
}

// The controls of `window`: its direct children other than child windows
// (such as the window menu) and group boxes, which frame controls by design.
inline QList<QWidget*> controls_of(const QWidget* window) {
  QList<QWidget*> controls = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  controls.removeIf([](const QWidget* w) { return w->isWindow() || qobject_cast<const QGroupBox*>(w); });
  return controls;
}

// The row of the top line of `group`'s frame in its own pixels: the first
// row whose pixel 2 px in from the left edge has the frame's shadow colour;
// -1 when no row has.
inline int frame_top(QGroupBox* group) {
  const QImage image = group->grab().toImage();
  const QRgb shadow = group->palette().color(QPalette::Dark).rgb();
  for (int y = 0; y < image.height(); ++y) {
    if (image.pixel(2, y) == shadow) return y;
  }
  return -1;
}

// A control as a failure names it: its object name, else its class and text.
inline QString named(const QWidget* control) {
  if (!control->objectName().isEmpty()) return control->objectName();
  return QStringLiteral("%1 \"%2\"")
      .arg(QLatin1String(control->metaObject()->className()), control->property("text").toString());
}

// The first control of `window` that stands outside it or overlaps another
// control, as a message; empty when none does.
inline QString first_overlap(const QWidget* window) {
  const QList<QWidget*> controls = controls_of(window);
  for (qsizetype i = 0; i < controls.size(); ++i) {
    const QRect at = controls[i]->geometry();
    if (!window->rect().contains(at))
      return named(controls[i]) + QStringLiteral(" stands outside the window");
    for (qsizetype j = i + 1; j < controls.size(); ++j) {
      if (at.intersects(controls[j]->geometry()))
        return named(controls[i]) + QStringLiteral(" overlaps ") + named(controls[j]);
    }
  }
  return {};
}

// Whether `text` holds a Han character.
inline bool has_han(const QString& text) {
  const QList<uint> points = text.toUcs4();
  return std::any_of(points.begin(), points.end(),
                     [](uint point) { return QChar::script(char32_t(point)) == QChar::Script_Han; });
}

// The first text of `window` that holds a Han character, where an English
// window shows a text left untranslated: its caption, a label, a button, a
// group box's title, an item of its window menu, or an edit field other than
// those named in `chinese_fields` (which hold Chinese in every language).
// Empty when there is none.
inline QString first_han_text(const QWidget* window, const QStringList& chinese_fields = {}) {
  QStringList texts{window->windowTitle()};
  for (const QLabel* label : window->findChildren<QLabel*>()) texts << label->text();
  for (const QPushButton* button : window->findChildren<QPushButton*>()) texts << button->text();
  for (const QGroupBox* group : window->findChildren<QGroupBox*>()) texts << group->title();
  for (const QMenu* menu : window->findChildren<QMenu*>())
    for (const QAction* action : menu->actions()) texts << action->text();
  for (const QLineEdit* edit : window->findChildren<QLineEdit*>())
    if (!chinese_fields.contains(edit->objectName())) texts << edit->text();
  const auto found = std::find_if(texts.cbegin(), texts.cend(), has_han);
  return found == texts.cend() ? QString() : *found;
}

// Presses the Menu key on `widget` as the X11 platform delivers it: a
// keyboard context-menu event for the widget, then the key itself.
inline void press_menu_key(QWidget* widget) {
  QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(0, 0), widget->mapToGlobal(QPoint(0, 0)));
  QApplication::sendEvent(widget, &event);
  QTest::keyClick(widget, Qt::Key_Menu);
}

// Waits for the window menu of `window` to open and presses its About item's
// mnemonic; false when the menu does not open.
inline bool choose_about_in_window_menu(const QWidget* window) {
  auto* menu = window->findChild<QMenu*>(QStringLiteral("windowMenu"));
  if (menu == nullptr || !QTest::qWaitFor([menu] { return menu->isVisible(); })) return false;
  QTest::keyClick(menu, Qt::Key_A);
  return true;
}

// Opens the About box of `window` from the keyboard as a user does: makes
// the window active and presses `key` on `target`, one of its controls. F1
// opens the box itself; after the Menu key or Shift+F10 the About item of
// the window menu is chosen. False when the window or the menu does not
// come up; a watcher of the caller's answers the box.
inline bool open_about_by_key(QWidget* window, QWidget* target, QKeyCombination key) {
  window->activateWindow();  // the keys act in the active window
  if (!QTest::qWaitForWindowActive(window)) return false;
  target->setFocus();
  if (key.key() == Qt::Key_Menu)
    press_menu_key(target);
  else
    QTest::keyClick(target, key.key(), key.keyboardModifiers());
  return key.key() == Qt::Key_F1 || choose_about_in_window_menu(window);
}

// Modal windows block the test that opens them, so a timer deals with each
// one once it is shown, however late that is: `handle` gets the modal widget
// and must close it.
class ModalWatcher : public QObject {
public:
  explicit ModalWatcher(std::function<void(QWidget*)> handle) : handle_(std::move(handle)) {
    connect(&timer_, &QTimer::timeout, this, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || modal == last_ || !modal->isVisible()) return;
      last_ = modal;
      ++seen;
      handle_(modal);
    });
    timer_.start(5);
  }
  int seen = 0;  // how many modal windows were handled

private:
  std::function<void(QWidget*)> handle_;
  QTimer timer_;
  // A QPointer, so a new window that happens to take a closed one's address
  // is still handled.
  QPointer<QWidget> last_;
};

// Accepts each modal dialog that opens while the returned watcher lives, and
// keeps its caption in `caption`.
inline std::unique_ptr<ModalWatcher> accept_modal_dialogs(QString* caption) {
  return std::make_unique<ModalWatcher>([caption](QWidget* modal) {
    *caption = modal->windowTitle();
    if (auto* dialog = qobject_cast<QDialog*>(modal))
      dialog->accept();
    else
      modal->close();
  });
}

// `svg` drawn at `size` × `size` pixels.
inline QImage drawn(const QString& svg, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  QSvgRenderer(svg).render(&painter);
  return image;
}

// What is wrong with `icon` as the icon of desktop entry `entry`
// (packaging/icons/<entry>.svg); empty when nothing is. It must hold 16, 32
// and 48 pixel images, show the entry's picture at those sizes and at a
// large one, and differ from the icons of the other plug-ins.
inline QString icon_fault(const QIcon& icon, const QString& entry) {
  const QString folder = QStringLiteral(KELVRA_SOURCE_DIR "/packaging/icons/");
  for (int size : {16, 32, 48}) {
    if (!icon.availableSizes().contains(QSize(size, size))) return QStringLiteral("no %1 px image").arg(size);
  }
  for (int size : {16, 32, 48, 128}) {
    const QImage shown =
        icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (shown != drawn(folder + entry + QStringLiteral(".svg"), size))
      return QStringLiteral("the %1 px image is not the picture of %2").arg(size).arg(entry);
  }
  for (const char* name : kelvra_plugin_names) {
    const QString other = QString::fromStdString(kelvra_plugin_entry(name));
    if (entry != other &&
        icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
            drawn(folder + other + QStringLiteral(".svg"), 32))
      return QStringLiteral("the same icon as %1").arg(other);
  }
  return {};
}

}  // namespace plugin_checks
