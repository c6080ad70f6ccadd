// The dialog kit: dialog units, the dialog font, control ids, the window menu.
#include "plugins/dialogkit/dialogkit.h"
#include "plugins/dialogkit/message_box.h"
#include "support/plugin_checks.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QTest>

#include <memory>

using dialogkit::BaseUnits;

// A style that puts icons on dialog buttons, as some desktops' styles do.
class ButtonIconsStyle : public QProxyStyle {
public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

class DialogKitTest : public QObject {
  Q_OBJECT

private slots:
  void mul_div_rounds_as_windows_data() {
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("expected");
    QTest::newRow("exact") << 8 << 6 << 4 << 12;
    QTest::newRow("below half") << 3 << 3 << 4 << 2;
    QTest::newRow("half up") << 199 << 6 << 4 << 299;
    QTest::newRow("negative half away from zero") << -3 << 6 << 4 << -5;
    QTest::newRow("negative divisor") << 3 << 6 << -4 << -5;
    QTest::newRow("no 32-bit overflow") << 2000000000 << 3 << 4 << 1500000000;
    QTest::newRow("divide by zero") << 5 << 5 << 0 << -1;
  }
  void mul_div_rounds_as_windows() {
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(int, expected);
    QCOMPARE(dialogkit::mul_div(a, b, c), expected);
  }

  void rectangle_converts_each_number_on_its_own() {
    // SimSun 9 pt on a 96 dpi screen has the base units 6 × 12.
    BaseUnits simsun{6, 12};
    QCOMPARE(dialogkit::to_pixels({135, 17, 49, 15}, simsun), QRect(203, 26, 74, 23));
    QCOMPARE(dialogkit::to_pixels({0, 0, 199, 111}, simsun), QRect(0, 0, 299, 167));
  }

  // The dialogs were drawn for SimSun 9 pt, base units 6 x 12 at 96 dpi; the
  // Ming face installed in its place has the same (a sans-serif CJK font
  // gives 7 x 17, which stretches every dialog).
  void dialog_font_has_the_base_units_of_the_design() {
    QFont font = dialogkit::dialog_font();
    QCOMPARE(font.pointSize(), 9);
    QFontInfo info(font);
    BaseUnits units = dialogkit::base_units(font);
    qInfo("dialog font %s, base units %d x %d", qPrintable(font.family()), units.x, units.y);
    QCOMPARE(info.family(), font.family());  // installed, not a substitute
    QVERIFY2(QFontDatabase::writingSystems(font.family()).contains(QFontDatabase::SimplifiedChinese),
             qPrintable(font.family()));
    QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInch(), 96.0);
    QCOMPARE(units.x, 6);
    QCOMPARE(units.y, 12);
  }

  void setup_dialog_sizes_the_client_area_in_dialog_units() {
    QDialog dialog;
    BaseUnits units = dialogkit::setup_dialog(&dialog, QStringLiteral("Probe"), 199, 111);
    QCOMPARE(dialog.font(), dialogkit::dialog_font());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Probe"));
    QCOMPARE(dialog.minimumSize(), dialogkit::to_pixels({0, 0, 199, 111}, units).size());
    QCOMPARE(dialog.maximumSize(), dialog.minimumSize());
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMinMaxButtonsHint));
  }

  void main_dialog_is_an_application_window_and_a_child_dialog_is_not() {
    QDialog main_dialog;
    dialogkit::setup_dialog(&main_dialog, QStringLiteral("Main"), 100, 50);
    QCOMPARE(main_dialog.windowType(), Qt::Window);  // has a taskbar button
    QDialog about(&main_dialog);
    dialogkit::setup_dialog(&about, QStringLiteral("About"), 100, 50);
    QCOMPARE(about.windowType(), Qt::Dialog);
  }

  void controls_are_found_by_id() {
    QDialog dialog;
    auto* button = new QPushButton(&dialog);
    dialogkit::set_control_id(button, 1000, "IDC_START");
    dialogkit::place(button, {135, 17, 49, 15}, BaseUnits{6, 12});
    QCOMPARE(button->geometry(), QRect(203, 26, 74, 23));
    QCOMPARE(button->objectName(), QStringLiteral("IDC_START"));
    QCOMPARE(dialogkit::control<QPushButton>(&dialog, 1000), button);
    QCOMPARE(dialogkit::find_control(&dialog, 1001), nullptr);
  }

  void window_menu_items_and_right_click() {
    QDialog dialog;
    int abouts = 0;
    QMenu* menu =
        dialogkit::add_window_menu(&dialog, QStringLiteral("关于 Probe(&A)..."), [&abouts] { ++abouts; });
    dialog.resize(200, 100);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QStringList texts;
    for (QAction* a : menu->actions()) texts << (a->isSeparator() ? "-" : a->text());
    QCOMPARE(texts, (QStringList{"关闭(&C)\tAlt+F4", "-", "关于 Probe(&A)..."}));

    // A right-click reaches the dialog through its window, as a user's does.
    QTest::mouseClick(dialog.windowHandle(), Qt::RightButton, {}, QPoint(50, 50));
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->pos(), dialog.mapToGlobal(QPoint(50, 50)));
    menu->actions().last()->trigger();
    QCOMPARE(abouts, 1);
    menu->hide();

    menu->actions().first()->trigger();
    QVERIFY(!dialog.isVisible());
  }

  // The keys reach the menu and About also from an edit field, which has a
  // context menu of its own.
  void keys_reach_the_window_menu_and_about_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("opens_menu");
    QTest::newRow("Alt+Space") << int(Qt::Key_Space) << int(Qt::AltModifier) << true;
    QTest::newRow("Menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier) << true;
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << true;
    QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier) << false;
  }
  void keys_reach_the_window_menu_and_about() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, opens_menu);
    QDialog dialog;
    int abouts = 0;
    QMenu* menu =
        dialogkit::add_window_menu(&dialog, QStringLiteral("关于 Probe(&A)..."), [&abouts] { ++abouts; });
    auto* edit = new QLineEdit(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    edit->setFocus();
    if (key == Qt::Key_Menu)
      plugin_checks::press_menu_key(edit);
    else
      QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    if (opens_menu) {
      QTRY_VERIFY(menu->isVisible());
      QCOMPARE(menu->pos(), dialog.mapToGlobal(QPoint(0, 0)));
      int open_menus = 0;  // the edit field's own menu stays shut
      for (QWidget* w : QApplication::topLevelWidgets())
        open_menus += qobject_cast<QMenu*>(w) != nullptr && w->isVisible();
      QCOMPARE(open_menus, 1);
      QTest::keyClick(menu, Qt::Key_A);  // the About item's mnemonic
    }
    QTRY_COMPARE(abouts, 1);
    QVERIFY(!menu->isVisible());
  }

  // The window manager may leave Alt+F4 to the program, as twm does.
  void alt_f4_closes_as_the_menu_item_says() {
    QDialog dialog;
    dialogkit::add_window_menu(&dialog, QString(), [] {});
    auto* edit = new QLineEdit(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F4, Qt::AltModifier);
    QVERIFY(!dialog.isVisible());
  }

  // As Windows draws it: the frame's top line at the middle of the title,
  // broken where the title stands, whole on the other three sides.
  void group_box_title_stands_in_the_frame_line() {
    QDialog dialog;
    dialog.setFont(dialogkit::dialog_font());
    const QString title = QStringLiteral("结果");
    QGroupBox* group = dialogkit::add_group_box(&dialog, title, {7, 70, 110, 27}, BaseUnits{6, 12});
    QCOMPARE(group->geometry(), QRect(11, 105, 165, 41));
    QCOMPARE(group->title(), title);
    const QImage image = group->grab().toImage();
    const QRgb shadow = group->palette().color(QPalette::Dark).rgb();
    const int top = plugin_checks::frame_top(group);
    const QFontMetrics metrics(group->font());
    QVERIFY2(top > 0 && top < metrics.ascent(), qPrintable(QString::number(top)));
    const int title_end = 8 + metrics.horizontalAdvance(title);
    int under_title = 0;
    for (int x = 8; x < title_end; ++x) under_title += image.pixel(x, top) == shadow;
    QVERIFY2(under_title < (title_end - 8) / 4, qPrintable(QString::number(under_title)));
    const int w = image.width();
    const int h = image.height();
    for (int x = title_end + 2; x < w - 2; ++x) QCOMPARE(image.pixel(x, top), shadow);
    for (int x = 0; x < w - 2; ++x) QCOMPARE(image.pixel(x, h - 2), shadow);
    for (int y = top; y < h - 2; ++y) {
      QCOMPARE(image.pixel(0, y), shadow);
      QCOMPARE(image.pixel(w - 2, y), shadow);
    }
  }

  void message_box_has_chinese_text_only_buttons() {
    const QString style = QApplication::style()->name();
    QApplication::setStyle(new ButtonIconsStyle);
    QStringList texts;
    QString default_text;
    bool icons = false;
    plugin_checks::ModalWatcher watcher([&](QWidget* modal) {
      auto* box = qobject_cast<dialogkit::MessageBox*>(modal);
      if (box == nullptr) {
        modal->close();
        return;
      }
      for (QPushButton* b : box->buttons()) {
        texts << b->text();
        icons = icons || !b->icon().isNull();
      }
      default_text = box->default_button()->text();
      box->button(QMessageBox::Cancel)->click();
    });
    QMessageBox::StandardButton answer = dialogkit::message_box(
        nullptr, QStringLiteral("Quit?"), QStringLiteral("Probe"), QMessageBox::Question,
        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    QApplication::setStyle(style);
    QCOMPARE(answer, QMessageBox::Cancel);
    texts.sort();
    QCOMPARE(texts, (QStringList{"取消", "确定"}));
    QCOMPARE(default_text, QStringLiteral("取消"));
    QVERIFY(!icons);
  }

  void window_menu_without_about_text_has_only_close() {
    QDialog dialog;
    QMenu* menu = dialogkit::add_window_menu(&dialog, QString(), [] {});
    QCOMPARE(menu->actions().size(), 1);
  }

  // A short text made a box too narrow for its caption, which the title bar
  // cut. The window manager's font is unknown: the box has room for the
  // caption in a bold font of 10 pt (8 pt is common), the window icon and
  // three buttons.
  void message_box_is_as_wide_as_its_caption_data() {
    QTest::addColumn<QString>("caption");
    QTest::newRow("Chinese") << QStringLiteral("满分! 快结婚吧!");
    QTest::newRow("English") << QStringLiteral("Full marks! Get married soon!");
    QTest::newRow("long") << QStringLiteral("Full marks! Get married soon! Full marks! Get married soon!");
  }
  void message_box_is_as_wide_as_its_caption() {
    QFETCH(QString, caption);
    dialogkit::MessageBox box(nullptr, QStringLiteral("恭喜! "), caption, QMessageBox::NoIcon,
                              QMessageBox::Ok, QMessageBox::Ok);
    QFont title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    title.setBold(true);
    title.setPointSize(10);
    const QFontMetrics metrics(title);
    QVERIFY2(box.width() >= metrics.horizontalAdvance(caption) + 4 * metrics.height(),
             qPrintable(QString::number(box.width())));
    QVERIFY(box.width() >= box.sizeHint().width());
  }

  // Esc and the close box answer as on Windows: Cancel where there is one,
  // OK where it is the only button, nothing in a box of Yes and No.
  void message_box_escape_answers_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("answer");  // -1: the box stays open
    QTest::newRow("OK") << int(QMessageBox::Ok) << int(QMessageBox::Ok);
    QTest::newRow("OK, Cancel") << int(QMessageBox::Ok | QMessageBox::Cancel) << int(QMessageBox::Cancel);
    QTest::newRow("Yes, No") << int(QMessageBox::Yes | QMessageBox::No) << -1;
  }
  void message_box_escape_answers() {
    QFETCH(int, buttons);
    QFETCH(int, answer);
    for (bool by_close_box : {false, true}) {
      dialogkit::MessageBox box(nullptr, QStringLiteral("Quit?"), QStringLiteral("Probe"),
                                QMessageBox::Question, QMessageBox::StandardButtons(buttons),
                                QMessageBox::NoButton);
      box.show();
      QVERIFY(QTest::qWaitForWindowExposed(&box));
      if (by_close_box)
        box.close();
      else
        QTest::keyClick(&box, Qt::Key_Escape);
      QCOMPARE(box.isVisible(), answer == -1);
      if (answer != -1) QCOMPARE(box.result(), answer);
    }
  }

  void message_box_enter_presses_the_default_button() {
    int answer = -1;
    plugin_checks::ModalWatcher watcher([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Return); });
    answer =
        dialogkit::message_box(nullptr, QStringLiteral("Quit?"), QStringLiteral("Probe"),
                               QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
    QCOMPARE(answer, int(QMessageBox::Ok));
  }

  void saved_language_is_read_as_the_console_reads_it_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("language");
    QTest::newRow("English") << QByteArray("10002") << 10002;
    QTest::newRow("Chinese") << QByteArray("10001") << 10001;
    QTest::newRow("blanks before, text after") << QByteArray(" \n 10002xyz") << 10002;
    QTest::newRow("no number") << QByteArray("eng") << 0;
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("past int") << QByteArray("4294977298") << 0;
  }
  void saved_language_is_read_as_the_console_reads_it() {
    QFETCH(QByteArray, content);
    QFETCH(int, language);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("kvlg.kvi"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QCOMPARE(dialogkit::saved_language(QFile::encodeName(path).constData()), language);
  }

  void missing_language_file_reads_as_none() {
    QCOMPARE(dialogkit::saved_language("/nonexistent/kvlg.kvi"), 0);
  }

  // English only for 10002; the texts of the kit follow the language.
  void language_sets_the_texts_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QString>("close");
    QTest::addColumn<QString>("copy");
    QTest::newRow("English") << 10002 << "OK"
                             << "&Close\tAlt+F4"
                             << "&Copy\tCtrl+C";
    QTest::newRow("Chinese") << 10001 << "确定"
                             << "关闭(&C)\tAlt+F4"
                             << "复制(&C)\tCtrl+C";
    QTest::newRow("Japanese: Chinese") << 10003 << "确定"
                                       << "关闭(&C)\tAlt+F4"
                                       << "复制(&C)\tCtrl+C";
    QTest::newRow("none: Chinese") << 0 << "确定"
                                   << "关闭(&C)\tAlt+F4"
                                   << "复制(&C)\tCtrl+C";
  }
  void language_sets_the_texts() {
    QFETCH(int, language);
    QFETCH(QString, ok);
    QFETCH(QString, close);
    QFETCH(QString, copy);
    dialogkit::use_language(qApp, language);
    QDialog dialog;
    QPushButton* button = dialogkit::add_ok_button(&dialog, 0, 0, BaseUnits{6, 12});
    QMenu* menu = dialogkit::add_window_menu(&dialog, QString(), [] {});
    auto* edit = new QLineEdit(QStringLiteral("text"), &dialog);
    edit->selectAll();
    std::unique_ptr<QMenu> edit_menu(edit->createStandardContextMenu());
    QStringList edit_texts;
    for (QAction* a : edit_menu->actions()) edit_texts << a->text();
    dialogkit::use_language(qApp, dialogkit::kChinese);
    QCOMPARE(button->text(), ok);
    QCOMPARE(menu->actions().first()->text(), close);
    QVERIFY2(edit_texts.contains(copy), qPrintable(edit_texts.join(u'|')));
  }
};

QTEST_MAIN(DialogKitTest)
#include "dialogkit_test.moc"
