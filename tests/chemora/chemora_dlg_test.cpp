// Chemora's dialogs driven through their widgets, offscreen.

#include "plugins/chemora/about_dlg.h"
#include "plugins/chemora/chemora_dlg.h"
#include "plugins/dialogkit/dialogkit.h"
#include "chemora/chemora_cases.h"
#include "support/plugin_checks.h"

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QtDebug>

#include <memory>
#include <vector>

namespace {

using namespace chemora_cases;

QString text_of(const char* utf8) { return QString::fromUtf8(utf8); }

// What the user reads: no control of `dialog` covers another, all stand
// inside it, and every caption and label fits its control. Returns the number
// of controls, or -1 after a failure.
int verify_layout(QWidget* dialog) {
  for (const QString& fault : {plugin_checks::first_overlap(dialog), plugin_checks::first_misfit(dialog)}) {
    if (!fault.isEmpty()) {
      qWarning() << fault;
      return -1;
    }
  }
  return int(plugin_checks::controls_of(dialog).size());
}

// The label on the row of `field` that stands nearest to its left, or null.
QLabel* label_before(const QWidget* dialog, const QWidget* field) {
  QLabel* nearest = nullptr;
  for (QLabel* label : dialog->findChildren<QLabel*>()) {
    if (label->y() != field->y() || label->x() >= field->x()) continue;
    if (nearest == nullptr || label->x() > nearest->x()) nearest = label;
  }
  return nearest;
}

// Where the text of `label` ends as drawn, in its parent: right of the last
// column that differs from the background.
int drawn_right(QLabel* label) {
  const QImage image = label->grab().toImage();
  const QRgb background = label->palette().color(QPalette::Window).rgb();
  for (int x = image.width() - 1; x >= 0; --x) {
    for (int y = 0; y < image.height(); ++y) {
      if (image.pixel(x, y) != background) return label->x() + x + 1;
    }
  }
  return label->x();
}

}  // namespace

class ChemoraDlgTest : public QObject {
  Q_OBJECT

private:
  CChemoraDlg* dlg = nullptr;

  QPushButton* button(int id) { return dialogkit::control<QPushButton>(dlg, id); }
  QString field(int id) { return dialogkit::control<QLineEdit>(dlg, id)->text(); }

  QStringList fields() {
    QStringList texts;
    for (int id : field_ids) texts << field(id);
    return texts;
  }

  void click(int id) {
    QPushButton* b = button(id);
    QVERIFY2(b, qPrintable(QString("no button %1").arg(id)));
    QTest::mouseClick(b, Qt::LeftButton);
  }

private slots:
  // As the program does at its start.
  void initTestCase() { dialogkit::use_language(qApp, dialogkit::kChinese); }

  void init() {
    dlg = new CChemoraDlg;
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg));
  }

  void cleanup() {
    delete dlg;
    dlg = nullptr;
    dialogkit::use_language(qApp, dialogkit::kChinese);
  }

  void opens_with_all_controls_and_empty_fields() {
    QCOMPARE(dlg->windowTitle(), QString("Chemora - 化学元素周期表"));
    QCOMPARE(dlg->findChildren<QPushButton*>().size(), 120);
    QCOMPARE(dlg->findChildren<QLineEdit*>().size(), 9);
    QCOMPARE(dlg->findChildren<QLabel*>().size(), 29);
    for (int id : field_ids) {
      auto* edit = dialogkit::control<QLineEdit>(dlg, id);
      QVERIFY2(edit, qPrintable(QString::number(id)));
      QVERIFY(edit->isReadOnly());
      QCOMPARE(edit->text(), QString());
    }
  }

  void hydrogen_fills_all_nine_fields() {
    click(1000);
    QStringList expected;
    for (const char* text : hydrogen_fields) expected << text_of(text);
    QCOMPARE(fields(), expected);
  }

  void enabled_button_shows_its_element_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("number");
    for (const IdRun& run : enabled_runs)
      for (int i = 0; i < run.count; ++i)
        QTest::addRow("id %d", run.first_id + i) << run.first_id + i << run.first_number + i;
  }

  void enabled_button_shows_its_element() {
    QFETCH(int, id);
    QFETCH(int, number);
    click(id);
    QCOMPARE(field(1002), QString::number(number));
    // The caption is the Chinese name, or the symbol where there is none.
    QCOMPARE(button(id)->text(), number <= 103 ? field(1004) : field(1005));
  }

  void both_buttons_show_the_same_element_data() {
    QTest::addColumn<int>("in_grid");
    QTest::addColumn<int>("row_head");
    QTest::addColumn<QString>("number");
    for (const ButtonPair& pair : button_pairs)
      QTest::newRow(pair.name) << pair.in_grid << pair.row_head << text_of(pair.number);
  }

  void both_buttons_show_the_same_element() {
    QFETCH(int, in_grid);
    QFETCH(int, row_head);
    QFETCH(QString, number);
    click(in_grid);
    const QStringList shown = fields();
    QCOMPARE(shown.front(), number);
    click(1000);
    click(row_head);
    QCOMPARE(fields(), shown);
    QCOMPARE(button(row_head)->text(), button(in_grid)->text());
  }

  // Hydrogen first, so an empty field shows that nothing stayed behind.
  void element_without_chinese_name_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("pinyin");
    QTest::addColumn<QString>("englishName");
    for (const NoChineseName& e : no_chinese_name)
      QTest::newRow(e.name) << e.id << text_of(e.symbol) << text_of(e.pinyin) << text_of(e.english_name);
  }

  void element_without_chinese_name() {
    QFETCH(int, id);
    QFETCH(QString, symbol);
    QFETCH(QString, pinyin);
    QFETCH(QString, englishName);
    click(1000);
    click(id);
    QCOMPARE(button(id)->text(), symbol);
    QCOMPARE(field(1005), symbol);
    QCOMPARE(field(1004), QString());
    QCOMPARE(field(1040), pinyin);
    QCOMPARE(field(1003), englishName);
    QCOMPARE(field(1010), QString("N/A C"));
  }

  void tolerance_sign_is_shown() {
    click(vanadium_id);
    QCOMPARE(field(1009), text_of(vanadium_melts));
  }

  // A right-click on a field opens its own menu, worded as the rest of the dialog.
  void field_menu_is_chinese() {
    click(1000);
    auto* edit = dialogkit::control<QLineEdit>(dlg, 1003);
    edit->selectAll();
    std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions())
      if (!action->isSeparator()) texts << action->text();
    QCOMPARE(texts, (QStringList{"复制(&C)\tCtrl+C", "全选(&A)\tCtrl+A"}));
  }

  void disabled_buttons_leave_the_fields() {
    click(1000);
    const QStringList shown = fields();
    for (const DisabledButton& disabled : disabled_buttons) {
      QPushButton* b = button(disabled.id);
      QVERIFY(b);
      QCOMPARE(b->text(), text_of(disabled.caption));
      QVERIFY(!b->isEnabled());
      QTest::mouseClick(b, Qt::LeftButton);
      QCOMPARE(fields(), shown);
    }
  }

  void buttons_stand_at_their_group_and_period_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    for (const ButtonPlace& place : button_places)
      QTest::newRow(place.name) << place.id << place.x << place.y;
  }

  void buttons_stand_at_their_group_and_period() {
    QFETCH(int, id);
    QFETCH(int, x);
    QFETCH(int, y);
    const dialogkit::BaseUnits units = dialogkit::base_units(dlg->font());
    QCOMPARE(button(id)->geometry(), dialogkit::to_pixels({x, y, 15, 16}, units));
  }

  void controls_neither_overlap_nor_clip() { QCOMPARE(verify_layout(dlg), 158); }

  // Each numeral of the two strips over period 4 is measured where its ink
  // stands, in fonts whose blanks and numerals have other widths too.
  void group_numerals_stand_over_their_columns_data() {
    QTest::addColumn<QString>("family");
    QTest::newRow("dialog font") << dialogkit::dialog_font().family();
    for (const char* family : {"Noto Sans CJK SC", "Noto Serif CJK SC"})
      if (QFontDatabase::families().contains(family)) QTest::newRow(family) << QString(family);
  }

  void group_numerals_stand_over_their_columns() {
    QFETCH(QString, family);
    const QList<QLabel*> strips = dlg->findChildren<QLabel*>("groupNumerals");
    QCOMPARE(strips.size(), 2);
    const QList<QList<int>> groups = {{3, 4, 5, 6}, {7, 9, 11, 12}};
    const QStringList texts = {"ⅢB ⅣB  ⅤB ⅥB", "ⅦB      ⅧB     ⅠB  ⅡB "};
    for (int s = 0; s < 2; ++s) {
      QLabel* strip = strips[texts.indexOf(strips[0]->text()) == s ? 0 : 1];
      QCOMPARE(strip->text(), texts[s]);
      QFont font(family);
      font.setPointSize(9);
      strip->setFont(font);
      const QImage image = strip->grab().toImage();
      const QRgb background = strip->palette().color(QPalette::Window).rgb();
      // Runs of columns with ink; the strokes of one numeral may stand
      // apart, so the closest runs are joined until four words remain.
      QList<QPair<int, int>> runs;
      for (int x = 0; x < image.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < image.height() && !ink; ++y) ink = image.pixel(x, y) != background;
        if (!ink) continue;
        if (!runs.isEmpty() && x - runs.last().second == 1)
          runs.last().second = x;
        else
          runs.append({x, x});
      }
      while (runs.size() > 4) {
        qsizetype closest = 0;
        for (qsizetype i = 1; i + 1 < runs.size(); ++i)
          if (runs[i + 1].first - runs[i].second < runs[closest + 1].first - runs[closest].second)
            closest = i;
        runs[closest].second = runs[closest + 1].second;
        runs.removeAt(closest + 1);
      }
      QVERIFY2(runs.size() == 4, qPrintable(QString("%1 runs of ink").arg(runs.size())));
      for (int i = 0; i < 4; ++i) {
        // Group g of period 4 is the button of potassium's id plus g - 1.
        const QRect column = button(1027 + groups[s][i] - 1)->geometry();
        const double centre = strip->x() + (runs[i].first + runs[i].second + 1) / 2.0;
        const double wanted = column.x() + column.width() / 2.0;
        QVERIFY2(qAbs(centre - wanted) <= 1.5,
                 qPrintable(QString("numeral %1 of \"%2\" at %3, its column at %4")
                                .arg(i + 1)
                                .arg(texts[s])
                                .arg(centre)
                                .arg(wanted)));
        QVERIFY(runs[i].first > 0 && runs[i].second < image.width() - 1);  // not cut
      }
    }
  }

  void detail_labels_end_next_to_their_values_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("Chinese") << dialogkit::kChinese;
    QTest::newRow("English") << dialogkit::kEnglish;
  }

  // Each label of the detail panel ends a few pixels before its value, as
  // the dialog was drawn; a short English word left-aligned in a label that
  // the Chinese text fills stood apart from its value.
  void detail_labels_end_next_to_their_values() {
    QFETCH(int, language);
    dialogkit::use_language(qApp, language);
    CChemoraDlg table;
    QStringList faults;
    for (int id : field_ids) {
      QWidget* edit = dialogkit::find_control(&table, id);
      QLabel* label = edit == nullptr ? nullptr : label_before(&table, edit);
      if (label == nullptr) {
        faults << QStringLiteral("no label before field %1").arg(id);
        continue;
      }
      const int gap = edit->x() - drawn_right(label);
      if (gap < 1 || gap > 10)
        faults << QStringLiteral("\"%1\" ends %2 px before its field").arg(label->text()).arg(gap);
    }
    QCOMPARE(faults.join(u'|'), QString());
  }

  void texts_fit_in_both_languages_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hydrogen");
    QTest::addColumn<QString>("arsenicBoils");
    QTest::newRow("Chinese") << dialogkit::kChinese << "Chemora - 化学元素周期表"
                             << "氢"
                             << "613C(升华)";
    QTest::newRow("English") << dialogkit::kEnglish << "Chemora - Periodic Table of the Elements"
                             << "H"
                             << "613C(sublimes)";
  }

  // In English the buttons show the symbols, which an English reader knows.
  void texts_fit_in_both_languages() {
    QFETCH(int, language);
    QFETCH(QString, caption);
    QFETCH(QString, hydrogen);
    QFETCH(QString, arsenicBoils);
    dialogkit::use_language(qApp, language);
    CChemoraDlg table;
    chemora::CAboutDlg about;
    QCOMPARE(about.windowTitle(), language == dialogkit::kEnglish ? QStringLiteral("About Chemora")
                                                                  : QString::fromUtf8("关于 Chemora"));
    QCOMPARE(table.windowTitle(), caption);
    QCOMPARE(dialogkit::control<QPushButton>(&table, 1000)->text(), hydrogen);
    QCOMPARE(verify_layout(&table), 158);
    QCOMPARE(verify_layout(&about), 4);
    table.ShowElement(33);
    QCOMPARE(dialogkit::control<QLineEdit>(&table, 1010)->text(), arsenicBoils);
    if (language != dialogkit::kEnglish) return;
    QCOMPARE(plugin_checks::first_han_text(&about), QString());
    // The table with each element's texts as the fields show them (in
    // Chinese, the test of every element's fields measures them); the
    // Chinese name stays Chinese.
    for (int number = 1; number <= 109; ++number) {
      table.ShowElement(number);
      QCOMPARE(plugin_checks::first_misfit(&table), QString());
      QCOMPARE(plugin_checks::first_han_text(&table, {"IDC_CHINESE_NAME"}), QString());
    }
  }

  void program_icon_is_the_periodic_table() {
    QCOMPARE(plugin_checks::icon_fault(dlg->windowIcon(), "kelvra-chemora"), QString());
  }

  void every_element_text_fits_its_field() {
    for (const IdRun& run : enabled_runs) {
      for (int id = run.first_id; id < run.first_id + run.count; ++id) {
        click(id);
        for (int field_id : field_ids) {
          auto* edit = dialogkit::control<QLineEdit>(dlg, field_id);
          QVERIFY2(edit->fontMetrics().horizontalAdvance(edit->text()) < edit->contentsRect().width(),
                   qPrintable(edit->text()));
        }
      }
    }
  }

  void about_box_returns_to_the_same_element() {
    click(1034);  // iron
    const QStringList shown = fields();
    QAction* about = dlg->findChild<QAction*>("IDM_ABOUTBOX");
    QVERIFY(about);
    QCOMPARE(about->text(), QString("关于 Chemora(&A)..."));

    QString caption;
    QStringList texts;
    bool ok_is_default = false;
    int controls = 0;
    plugin_checks::ModalWatcher watcher([&](QWidget* box) {
      caption = box->windowTitle();
      for (QLabel* label : box->findChildren<QLabel*>()) texts << label->text();
      controls = verify_layout(box);
      auto* ok = dialogkit::control<QPushButton>(box, 1);
      ok_is_default = ok && ok->text() == "确定" && ok->isDefault();
      if (ok)
        ok->click();
      else
        box->close();
    });
    about->trigger();
    QCOMPARE(watcher.seen, 1);
    QCOMPARE(caption, QString("关于 Chemora"));
    QVERIFY(texts.contains("Chemora 1.0 版"));
    QVERIFY(ok_is_default);
    QCOMPARE(controls, 4);
    QVERIFY(dlg->isVisible());
    QCOMPARE(fields(), shown);
  }

  // Chemora has no About button: F1 and the window menu's keys reach it.
  void about_box_by_keyboard_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier);
    QTest::newRow("Menu key, A") << int(Qt::Key_Menu) << int(Qt::NoModifier);
    QTest::newRow("Shift+F10, A") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
  }

  void about_box_by_keyboard() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QString caption;
    const auto watcher = plugin_checks::accept_modal_dialogs(&caption);
    QVERIFY(plugin_checks::open_about_by_key(
        dlg, button(1000), QKeyCombination(Qt::KeyboardModifiers(modifiers), Qt::Key(key))));
    QTRY_COMPARE(caption, QString("关于 Chemora"));
    QVERIFY(dlg->isVisible());
  }

  void keys_that_end_the_dialog_data() {
    QTest::addColumn<int>("focusId");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter on a field") << 1002 << int(Qt::Key_Return) << true << int(QDialog::Accepted);
    QTest::newRow("Esc on a field") << 1002 << int(Qt::Key_Escape) << true << int(QDialog::Rejected);
    QTest::newRow("Esc on a button") << 1000 << int(Qt::Key_Escape) << true << int(QDialog::Rejected);
    QTest::newRow("Enter on a button clicks it") << 1001 << int(Qt::Key_Return) << false << 0;
  }

  void keys_that_end_the_dialog() {
    QFETCH(int, focusId);
    QFETCH(int, key);
    QFETCH(bool, ends);
    QFETCH(int, result);
    dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dlg));
    QWidget* target = dialogkit::find_control(dlg, focusId);
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(dlg->isVisible(), !ends);
    if (ends)
      QCOMPARE(dlg->result(), result);
    else
      QCOMPARE(field(1005), QString("He"));
  }
};

QTEST_MAIN(ChemoraDlgTest)
#include "chemora_dlg_test.moc"
