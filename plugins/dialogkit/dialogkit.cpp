#include "plugins/dialogkit/dialogkit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QIconEngine>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QSvgRenderer>
#include <QTranslator>
#include <QVariant>

#include <cstdint>
#include <cstring>
#include <utility>

namespace dialogkit {

int mul_div(int a, int b, int c) {
  if (c == 0) return -1;
  std::int64_t product = static_cast<std::int64_t>(a) * b;
  std::int64_t half = std::llabs(c) / 2;
  bool negative = (product < 0) != (c < 0);
  std::int64_t q = (std::llabs(product) + half) / std::llabs(c);
  return static_cast<int>(negative ? -q : q);
}

BaseUnits base_units(const QFont& font) {
  QFontMetrics metrics(font);
  int letters =
      metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return {(letters / 26 + 1) / 2, metrics.height()};
}

QRect to_pixels(DialogRect dialog_units, BaseUnits units) {
  const DialogRect& r = dialog_units;
  return {mul_div(r.x, units.x, 4), mul_div(r.y, units.y, 8), mul_div(r.width, units.x, 4),
          mul_div(r.height, units.y, 8)};
}

QFont dialog_font() {
  static const QString family = [] {
    const QStringList installed = QFontDatabase::families();
    // SimSun first, then the Ming/Song faces of Linux systems, whose
    // blanks, letters and characters are as wide as SimSun's, then common
    // Chinese fonts, then any font that can write Simplified Chinese.
    for (const char* name :
         {"SimSun", "宋体", "NSimSun", "AR PL UMing CN", "AR PL SungtiL GB", "Noto Serif CJK SC",
          "Noto Sans CJK SC", "Source Han Sans SC", "WenQuanYi Micro Hei", "WenQuanYi Zen Hei"}) {
      if (installed.contains(QString::fromUtf8(name), Qt::CaseInsensitive)) return QString::fromUtf8(name);
    }
    const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    return chinese.isEmpty() ? QFont().family() : chinese.first();
  }();
  QFont font(family);
  font.setPointSize(9);
  return font;
}

BaseUnits setup_dialog(QDialog* dialog, const QString& caption, int width, int height) {
  // A main dialog (no parent) is an application window, so it has its own
  // taskbar button: X11 taskbars leave out dialog windows, which Qt marks as
  // transient for the program.
  Qt::WindowType type = dialog->parentWidget() ? Qt::Dialog : Qt::Window;
  dialog->setWindowFlags(type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint);
  dialog->setFont(dialog_font());
  dialog->setWindowTitle(caption);
  dialog->setWindowIcon(program_icon());
  BaseUnits units = base_units(dialog->font());
  dialog->setFixedSize(to_pixels({0, 0, width, height}, units).size());
  return units;
}

void place(QWidget* control, DialogRect at, BaseUnits units) { control->setGeometry(to_pixels(at, units)); }

QLabel* add_label(QWidget* parent, const QString& text, DialogRect at, BaseUnits units,
                  Qt::Alignment horizontal) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(horizontal | Qt::AlignTop);
  place(label, at, units);
  return label;
}

namespace {

class WindowsGroupBox : public QGroupBox {
public:
  using QGroupBox::QGroupBox;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    // The etched frame: a shadow line with a light one just below and right
    // of it, the top line at half the title's height.
    const int top = metrics.height() / 2 - 1;
    const QRect frame(0, top, width() - 2, height() - 2 - top);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.translated(1, 1));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(frame);
    if (title().isEmpty()) return;
    // The title 8 pixels in, on the window's background with a pixel of it
    // either side, so the line stops short of the text.
    const QRect text(8, 0, metrics.horizontalAdvance(title()), metrics.height());
    painter.fillRect(text.adjusted(-1, 0, 1, 0), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title());
  }
};

}  // namespace

QGroupBox* add_group_box(QWidget* parent, const QString& title, DialogRect at, BaseUnits units) {
  auto* group = new WindowsGroupBox(title, parent);
  place(group, at, units);
  group->lower();
  return group;
}

QPushButton* add_ok_button(QDialog* dialog, int x, int y, BaseUnits units) {
  auto* ok = new QPushButton(QCoreApplication::translate("dialogkit", "确定"), dialog);
  set_control_id(ok, 1, "IDOK");
  ok->setDefault(true);
  place(ok, {x, y, 50, 14}, units);
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  return ok;
}

void setup_about_box(QDialog* dialog, const QString& caption, const QString& version, const QString& notice) {
  BaseUnits units = setup_dialog(dialog, caption, 235, 52);

  auto* icon = new QLabel(dialog);
  icon->setPixmap(program_icon().pixmap(32, 32));
  icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  place(icon, {8, 5, 21, 21}, units);

  // The version is as wide as the notice line: 45 units, as the Chemora box
  // was drawn, would cut off its last character.
  add_label(dialog, version, {40, 13, 119, 8}, units);
  add_label(dialog, notice, {8, 32, 119, 8}, units);
  add_ok_button(dialog, 173, 8, units);
}

void set_control_id(QWidget* control, int id, const char* name) {
  control->setObjectName(QString::fromLatin1(name));
  control->setProperty("controlId", id);
}

QWidget* find_control(const QWidget* root, int id) {
  const QList<QWidget*> all = root->findChildren<QWidget*>();
  for (QWidget* w : all) {
    QVariant value = w->property("controlId");
    if (value.isValid() && value.toInt() == id) return w;
  }
  return nullptr;
}

namespace {

// The Menu key reaches a program as a keyboard context-menu event for the
// widget with the focus, ahead of the key itself; an edit field would open
// its own menu. This opens the window menu instead, for any widget of the
// window.
class MenuKeyFilter : public QObject {
public:
  MenuKeyFilter(QWidget* window, QMenu* menu) : QObject(window), window_(window), menu_(menu) {}

  bool eventFilter(QObject* target, QEvent* event) override {
    if (event->type() != QEvent::ContextMenu ||
        static_cast<QContextMenuEvent*>(event)->reason() != QContextMenuEvent::Keyboard)
      return false;
    auto* widget = qobject_cast<QWidget*>(target);
    if (widget == nullptr || widget->window() != window_) return false;
    menu_->popup(window_->mapToGlobal(QPoint(0, 0)));
    return true;
  }

private:
  QWidget* window_;
  QMenu* menu_;
};

}  // namespace

QMenu* add_window_menu(QWidget* window, const QString& about_text, std::function<void()> on_about) {
  auto* menu = new QMenu(window);
  menu->setObjectName(QStringLiteral("windowMenu"));
  QObject::connect(
      menu->addAction(QCoreApplication::translate("dialogkit", "关闭(&C)") + QStringLiteral("\tAlt+F4")),
      &QAction::triggered, window, &QWidget::close);
  if (!about_text.isEmpty()) {
    menu->addSeparator();
    QAction* about = menu->addAction(about_text);
    about->setObjectName(QStringLiteral("IDM_ABOUTBOX"));
    QObject::connect(about, &QAction::triggered, window, on_about);
    // Desktops that keep Alt+Space for their own menu leave F1 to the program.
    auto* help_key = new QShortcut(QKeySequence(Qt::Key_F1), window);
    QObject::connect(help_key, &QShortcut::activated, window, std::move(on_about));
  }
  window->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(window, &QWidget::customContextMenuRequested, menu,
                   [window, menu](const QPoint& at) { menu->popup(window->mapToGlobal(at)); });
  // The keys that open a menu from the keyboard; a window manager may keep
  // Alt+Space, but not the Menu key and Shift+F10.
  QCoreApplication::instance()->installEventFilter(new MenuKeyFilter(window, menu));
  for (const QKeySequence& key :
       {QKeySequence(Qt::ALT | Qt::Key_Space), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
    auto* shortcut = new QShortcut(key, window);
    QObject::connect(shortcut, &QShortcut::activated, menu,
                     [window, menu] { menu->popup(window->mapToGlobal(QPoint(0, 0))); });
  }
  // Alt+F4 closes as the menu item says, also under a window manager that
  // leaves the key to the program.
  auto* close_key = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), window);
  QObject::connect(close_key, &QShortcut::activated, window, &QWidget::close);
  return menu;
}

namespace {

// Qt's edit fields word their context menu in English unless a translation is
// loaded; this holds the few texts they use.
class ChineseQtTexts : public QTranslator {
public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }

  QString translate(const char* context, const char* source, const char*, int) const override {
    static const std::pair<const char*, const char*> texts[] = {
        {"&Undo", "撤消(&U)"},  {"&Redo", "重做(&R)"},  {"Cu&t", "剪切(&T)"},      {"&Copy", "复制(&C)"},
        {"&Paste", "粘贴(&P)"}, {"Delete", "删除(&D)"}, {"Select All", "全选(&A)"}};
    if (std::strcmp(context, "QLineEdit") != 0) return {};
    for (const auto& [english, chinese] : texts) {
      if (std::strcmp(source, english) == 0) return QString::fromUtf8(chinese);
    }
    return {};
  }
};

int language_in_use = kChinese;
QTranslator* installed = nullptr;

}  // namespace

void use_language(QCoreApplication* app, int language) {
  if (installed != nullptr) {
    QCoreApplication::removeTranslator(installed);
    delete installed;
    installed = nullptr;
  }
  auto* english = new QTranslator(app);
  if (language == kEnglish && english->load(QStringLiteral(":/i18n/kelvra_plugins_eng.qm"))) {
    installed = english;
    language_in_use = kEnglish;
  } else {
    delete english;
    installed = new ChineseQtTexts(app);
    language_in_use = kChinese;
  }
  QCoreApplication::installTranslator(installed);
}

int current_language() { return language_in_use; }

void use_saved_language(QCoreApplication* app) { use_language(app, saved_language("kvlg.kvi")); }

namespace {

// An icon drawn from an SVG picture at whatever size is asked for, which
// offers the window manager the usual sizes of window and taskbar icons.
class SvgIcon : public QIconEngine {
public:
  explicit SvgIcon(QString svg) : svg_(std::move(svg)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    QSvgRenderer(svg_).render(painter, rect);
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pixmap;
  }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    return {QSize(16, 16), QSize(32, 32), QSize(48, 48)};
  }

  QIconEngine* clone() const override { return new SvgIcon(svg_); }

private:
  QString svg_;
};

}  // namespace

QIcon program_icon() {
  const QString svg = QStringLiteral(":/program/icon.svg");
  if (!QFile::exists(svg)) return {};  // a program that builds in no icon
  return QIcon(new SvgIcon(svg));
}

int DialogApp::run(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(name_));
  QApplication::setWindowIcon(program_icon());
  QApplication::setFont(dialog_font());
  use_saved_language(&app);
  if (InitInstance()) app.exec();
  return 0;
}

}  // namespace dialogkit
