#include "plugins/dialogkit/dialogkit.h"

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTranslator>
#include <QVariant>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

// The icons live in a static library, so its resources are registered by hand.
static void register_resources() { Q_INIT_RESOURCE(dialogkit); }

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
  int letters = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return {(letters / 26 + 1) / 2, metrics.height()};
}

QRect to_pixels(const QRect& dialog_units, BaseUnits units) {
  const QRect& r = dialog_units;
  return {mul_div(r.x(), units.x, 4), mul_div(r.y(), units.y, 8), mul_div(r.width(), units.x, 4),
          mul_div(r.height(), units.y, 8)};
}

QFont dialog_font() {
  static const QString family = [] {
    const QStringList installed = QFontDatabase::families();
    // SimSun first, then common Chinese fonts of Linux systems, then any
    // font that can write Simplified Chinese.
    for (const char* name : {"SimSun", "宋体", "NSimSun", "Noto Sans CJK SC", "Source Han Sans SC",
                             "WenQuanYi Micro Hei", "WenQuanYi Zen Hei", "Noto Serif CJK SC",
                             "AR PL UMing CN"}) {
      if (installed.contains(QString::fromUtf8(name), Qt::CaseInsensitive))
        return QString::fromUtf8(name);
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
  dialog->setWindowFlags(type | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  dialog->setFont(dialog_font());
  dialog->setWindowTitle(caption);
  dialog->setWindowIcon(program_icon());
  BaseUnits units = base_units(dialog->font());
  dialog->setFixedSize(to_pixels(QRect(0, 0, width, height), units).size());
  return units;
}

void place(QWidget* control, int x, int y, int width, int height, BaseUnits units) {
  control->setGeometry(to_pixels(QRect(x, y, width, height), units));
}

QPushButton* add_ok_button(QDialog* dialog, int x, int y, BaseUnits units) {
  auto* ok = new QPushButton(QStringLiteral("确定"), dialog);
  set_control_id(ok, 1, "IDOK");
  ok->setDefault(true);
  place(ok, x, y, 50, 14, units);
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  return ok;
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

QMenu* add_window_menu(QDialog* dialog, const QString& about_text,
                       std::function<void()> on_about) {
  auto* menu = new QMenu(dialog);
  menu->setObjectName(QStringLiteral("windowMenu"));
  QObject::connect(menu->addAction(QStringLiteral("关闭(&C)\tAlt+F4")), &QAction::triggered,
                   dialog, &QWidget::close);
  if (!about_text.isEmpty()) {
    menu->addSeparator();
    QAction* about = menu->addAction(about_text);
    about->setObjectName(QStringLiteral("IDM_ABOUTBOX"));
    QObject::connect(about, &QAction::triggered, dialog, std::move(on_about));
  }
  dialog->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(dialog, &QWidget::customContextMenuRequested, menu,
                   [dialog, menu](const QPoint& at) { menu->popup(dialog->mapToGlobal(at)); });
  auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), dialog);
  QObject::connect(shortcut, &QShortcut::activated, menu,
                   [dialog, menu] { menu->popup(dialog->mapToGlobal(QPoint(0, 0))); });
  // Alt+F4 closes as the menu item says, also under a window manager that
  // leaves the key to the program.
  auto* close_key = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), dialog);
  QObject::connect(close_key, &QShortcut::activated, dialog, &QWidget::close);
  return menu;
}

QMessageBox::StandardButton message_box(QWidget* parent, const QString& text,
                                        const QString& caption, QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton default_button) {
  QMessageBox box(icon, caption, text, buttons, parent);
  const std::pair<QMessageBox::StandardButton, const char*> names[] = {
      {QMessageBox::Ok, "确定"}, {QMessageBox::Cancel, "取消"},
      {QMessageBox::Yes, "是"}, {QMessageBox::No, "否"}};
  for (const auto& [which, name] : names) {
    if (QAbstractButton* button = box.button(which)) {
      button->setText(QString::fromUtf8(name));
      button->setIcon(QIcon());  // some styles add one; a message box's buttons have none
    }
  }
  box.setDefaultButton(default_button);
  return static_cast<QMessageBox::StandardButton>(box.exec());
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
        {"&Undo", "撤消(&U)"},  {"&Redo", "重做(&R)"},  {"Cu&t", "剪切(&T)"},
        {"&Copy", "复制(&C)"},  {"&Paste", "粘贴(&P)"}, {"Delete", "删除(&D)"},
        {"Select All", "全选(&A)"}};
    if (std::strcmp(context, "QLineEdit") != 0) return {};
    for (const auto& [english, chinese] : texts) {
      if (std::strcmp(source, english) == 0) return QString::fromUtf8(chinese);
    }
    return {};
  }
};

}  // namespace

void use_chinese_qt_texts(QCoreApplication* app) {
  QCoreApplication::installTranslator(new ChineseQtTexts(app));
}

QIcon program_icon() {
  static const bool registered = (register_resources(), true);
  (void)registered;
  QIcon icon;
  icon.addFile(QStringLiteral(":/dialogkit/program_icon_32.xpm"), QSize(32, 32));
  icon.addFile(QStringLiteral(":/dialogkit/program_icon_16.xpm"), QSize(16, 16));
  return icon;
}

int DialogApp::run(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(name_));
  QApplication::setWindowIcon(program_icon());
  QApplication::setFont(dialog_font());
  use_chinese_qt_texts(&app);
  if (InitInstance()) app.exec();
  return 0;
}

}  // namespace dialogkit
