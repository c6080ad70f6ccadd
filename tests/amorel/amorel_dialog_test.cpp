// The Amorel dialog as a user drives it: typing, the buttons, their keys,
// the message boxes, the record file and the ways to end it.
#include "plugins/amorel/amorel_dlg.h"

#include "plugins/amorel/about_dlg.h"
#include "amorel/amorel_cases.h"
#include "plugins/dialogkit/message_box.h"
#include "support/plugin_checks.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

namespace {

// What a message box showed before the test answered it.
struct SeenBox {
  QString text;
  QString caption;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  QString default_button;
};

// Answers every message box with `answer` and keeps what it showed.
std::unique_ptr<plugin_checks::ModalWatcher> answer_boxes(QMessageBox::StandardButton answer,
                                                          QList<SeenBox>* seen) {
  return std::make_unique<plugin_checks::ModalWatcher>([answer, seen](QWidget* modal) {
    auto* box = qobject_cast<dialogkit::MessageBox*>(modal);
    if (box == nullptr) {
      modal->close();  // not left open to block the test
      QFAIL("not a message box");
    }
    SeenBox s{box->text(), box->windowTitle(), box->icon(), {}, {}};
    for (QPushButton* b : box->buttons()) s.buttons << b->text();
    if (box->default_button() != nullptr) s.default_button = box->default_button()->text();
    seen->append(s);
    box->button(answer)->click();
  });
}

QStringList fields_of(const char* const (&fields)[6]) {
  QStringList list;
  for (const char* f : fields) list << QString::fromLatin1(f);
  return list;
}

}  // namespace

class AmorelDialogTest : public QObject {
  Q_OBJECT

private:
  // Made when the tests start, not with the object: listing the test
  // functions ends the program before any destructor runs.
  std::optional<QTemporaryDir> folder_;
  QString home_;
  std::unique_ptr<CAmorelDlg> dialog_;

  QLineEdit* edit(int id) { return dialogkit::control<QLineEdit>(dialog_.get(), id); }
  QPushButton* button(int id) { return dialogkit::control<QPushButton>(dialog_.get(), id); }
  QString result() { return dialogkit::control<QLabel>(dialog_.get(), IDC_RESULT)->text(); }

  // Types both birthdays, field by field, as a user would.
  void type_dates(const QStringList& fields) {
    const int ids[] = {IDC_YEAR1, IDC_MONTH1, IDC_DAY1, IDC_YEAR2, IDC_MONTH2, IDC_DAY2};
    for (int i = 0; i < 6; ++i) {
      edit(ids[i])->clear();
      QTest::keyClicks(edit(ids[i]), fields.value(i));
    }
  }

  QString records() {
    QFile file(QStringLiteral("rec.aml"));
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("<none>");
    return QString::fromLatin1(file.readAll());
  }

  void write_bonus(const QByteArray& content) {
    QFile file(QStringLiteral("bonus.aml"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
  }

private slots:
  void initTestCase() {
    QApplication::setApplicationName(QStringLiteral("Amorel"));
    home_ = QDir::currentPath();
    folder_.emplace();
  }

  void init() {
    QVERIFY(folder_->isValid());
    QDir(folder_->path()).removeRecursively();
    QDir().mkpath(folder_->path());
    QVERIFY(QDir::setCurrent(folder_->path()));
    dialog_ = std::make_unique<CAmorelDlg>();
    dialog_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
    QTRY_VERIFY(!button(IDC_START)->isEnabled());  // the first tick has run
  }

  void cleanup() {
    dialog_.reset();
    dialogkit::use_language(qApp, dialogkit::kChinese);
    QDir::setCurrent(home_);
  }

  // The dialog made afresh in `language`, as the program starts in it.
  void reopen_in(int language) {
    dialog_.reset();
    dialogkit::use_language(qApp, language);
    dialog_ = std::make_unique<CAmorelDlg>();
    dialog_->show();
    dialog_->activateWindow();  // the mnemonics act in the active window
    QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));
  }

  void first_tick_disables_both_buttons() {
    QVERIFY(!button(IDC_CLEAR)->isEnabled());
    QVERIFY(edit(IDC_YEAR1)->hasFocus());
    QCOMPARE(dialog_->windowTitle(), QStringLiteral("Amorel"));
  }

  void buttons_follow_the_fields_data() {
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<bool>("start");
    QTest::addColumn<bool>("clear");  // true in every row: it shows the tick has run
    for (const FieldCase& c : field_cases) QTest::newRow(c.name) << fields_of(c.fields) << c.start << true;
    QTest::newRow("letters are not taken")
        << QStringList{"19x88", "8a", "6", "1989", "5", "22"} << true << true;
  }
  void buttons_follow_the_fields() {
    QFETCH(QStringList, fields);
    QFETCH(bool, start);
    QFETCH(bool, clear);
    type_dates(fields);
    QTRY_COMPARE(button(IDC_CLEAR)->isEnabled(), clear);  // a tick has read the fields
    QCOMPARE(button(IDC_START)->isEnabled(), start);
  }

  void enter_presses_start_and_records_one_line() {
    type_dates({"2000", "01", "01", "2000", "01", "01"});
    QTRY_VERIFY(button(IDC_START)->isEnabled());
    QTest::keyClick(edit(IDC_DAY2), Qt::Key_Return);
    QCOMPARE(result(), QStringLiteral("**"));
    QCOMPARE(records(), QStringLiteral("20000101 , 20000101 , 2\n"));
  }

  void enter_does_nothing_while_start_is_disabled() {
    type_dates({"2000", "01", "01", "2000", "02", "30"});
    QTRY_VERIFY(button(IDC_CLEAR)->isEnabled());  // a tick has read the fields
    QVERIFY(!button(IDC_START)->isEnabled());
    QTest::keyClick(edit(IDC_DAY2), Qt::Key_Return);
    QCOMPARE(result(), QString());
    QCOMPARE(records(), QStringLiteral("<none>"));
  }

  void full_marks_show_the_message_data() {
    QTest::addColumn<QByteArray>("bonus");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("record");
    for (const FullMarksCase& c : full_marks_cases) {
      QTest::newRow(c.name) << QByteArray(c.bonus) << fields_of(c.fields)
                            << QString::fromLatin1(c.record) + '\n';
    }
  }
  void full_marks_show_the_message() {
    QFETCH(QByteArray, bonus);
    QFETCH(QStringList, fields);
    QFETCH(QString, record);
    if (!bonus.isEmpty()) write_bonus(bonus);
    type_dates(fields);
    QTRY_VERIFY(button(IDC_START)->isEnabled());
    QList<SeenBox> seen;
    auto watcher = answer_boxes(QMessageBox::Ok, &seen);
    button(IDC_START)->click();
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].text, QStringLiteral("恭喜! "));
    QCOMPARE(seen[0].caption, QStringLiteral("满分! 快结婚吧!"));
    QCOMPARE(seen[0].icon, QMessageBox::NoIcon);
    QCOMPARE(seen[0].buttons, QStringList{QStringLiteral("确定")});
    QCOMPARE(result(), QStringLiteral("**********"));
    QCOMPARE(records(), record);
  }

  void every_start_adds_exactly_one_line() {
    QList<SeenBox> seen;
    auto watcher = answer_boxes(QMessageBox::Ok, &seen);
    const QList<QStringList> pairs = {{"1990", "1", "1", "1991", "2", "2"},
                                      {"1988", "8", "6", "1989", "5", "22"},
                                      {"1970", "1", "1", "1980", "1", "1"}};
    for (const QStringList& fields : pairs) {
      // Start goes off for the empty fields and on again only once a tick
      // has read all six new ones, however late the ticks come.
      type_dates({});
      QTRY_VERIFY(!button(IDC_START)->isEnabled());
      type_dates(fields);
      QTRY_VERIFY(button(IDC_START)->isEnabled());
      button(IDC_START)->click();
    }
    QCOMPARE(records(), QStringLiteral("19900101 , 19910202 , 3\n"
                                       "19880806 , 19890522 , 10\n"
                                       "19700101 , 19800101 , 4\n"));
    QCOMPARE(seen.size(), 1);
  }

  void mnemonics_press_start_and_clear() {
    type_dates({"2004", "11", "15", "2004", "12", "17"});
    QTRY_VERIFY(button(IDC_START)->isEnabled());
    QTest::keyClick(dialog_.get(), Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(result(), QStringLiteral("********"));  // the click is animated
    QTest::keyClick(dialog_.get(), Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(result(), QString());
    for (int id : {IDC_YEAR1, IDC_MONTH1, IDC_DAY1, IDC_YEAR2, IDC_MONTH2, IDC_DAY2})
      QCOMPARE(edit(id)->text(), QString());
    QTRY_VERIFY(!button(IDC_CLEAR)->isEnabled());
    QVERIFY(!button(IDC_START)->isEnabled());
  }

  // Alt+S clicks 100 ms after the key (Qt's animated click); a field spoilt
  // meanwhile has disabled Start by then, and a disabled Start computes
  // nothing. A timer of the test's own, started after the key with a longer
  // time, fires after the click would have come.
  void start_key_does_nothing_once_start_is_disabled() {
    type_dates({"2000", "1", "1", "2000", "1", "1"});
    QTRY_VERIFY(button(IDC_START)->isEnabled());
    QList<SeenBox> seen;
    auto watcher = answer_boxes(QMessageBox::Ok, &seen);
    QTest::keyClick(dialog_.get(), Qt::Key_S, Qt::AltModifier);
    QTimer after_the_click;
    after_the_click.setSingleShot(true);
    after_the_click.start(101);
    QTest::keyClicks(edit(IDC_YEAR1), "999999");
    QTRY_VERIFY(!button(IDC_START)->isEnabled());
    QTRY_VERIFY(!after_the_click.isActive());
    QCOMPARE(result(), QString());
    QCOMPARE(records(), QStringLiteral("<none>"));
    QCOMPARE(seen.size(), 0);
  }

  void clear_follows_the_fields_not_the_result() {
    type_dates({"2000", "1", "1", "2000", "1", "1"});
    QTRY_VERIFY(button(IDC_START)->isEnabled());
    button(IDC_START)->click();
    type_dates({});
    QTRY_VERIFY(!button(IDC_CLEAR)->isEnabled());
    QCOMPARE(result(), QStringLiteral("**"));
  }

  void result_is_shown_when_the_record_cannot_be_written() {
    QVERIFY(QDir().mkdir(QStringLiteral("rec.aml")));
    type_dates({"2000", "1", "1", "2000", "1", "1"});
    QTRY_VERIFY(button(IDC_START)->isEnabled());
    QList<SeenBox> seen;
    auto watcher = answer_boxes(QMessageBox::Ok, &seen);
    button(IDC_START)->click();
    QCOMPARE(result(), QStringLiteral("**"));
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].icon, QMessageBox::Warning);
    QVERIFY2(seen[0].text.contains(QStringLiteral("rec.aml")), qPrintable(seen[0].text));
    QVERIFY(dialog_->isVisible());
  }

  void escape_ends_without_the_question() {
    QList<SeenBox> seen;
    auto watcher = answer_boxes(QMessageBox::Cancel, &seen);
    QTest::keyClick(edit(IDC_YEAR1), Qt::Key_Escape);
    QVERIFY(!dialog_->isVisible());
    QCOMPARE(dialog_->result(), int(QDialog::Rejected));
    // A box of the test's own, shown from the event queue: a question that
    // the Escape asked, at once or queued, would have come before it.
    QTimer::singleShot(0, [] {
      dialogkit::message_box(nullptr, QStringLiteral("next"), QStringLiteral("next"), QMessageBox::Question,
                             QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
    });
    QTRY_COMPARE(seen.size(), 1);
    QCOMPARE(seen[0].text, QStringLiteral("next"));
  }

  void close_box_asks_first() {
    QList<SeenBox> seen;
    auto cancel = answer_boxes(QMessageBox::Cancel, &seen);
    dialog_->close();
    QVERIFY(dialog_->isVisible());
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].text, QStringLiteral("你想退出 Amorel 吗? "));
    QCOMPARE(seen[0].caption, QStringLiteral("Amorel"));
    QCOMPARE(seen[0].icon, QMessageBox::Question);
    QCOMPARE(seen[0].default_button, QStringLiteral("取消"));
    QCOMPARE(seen[0].buttons.size(), 2);
    cancel.reset();

    auto ok = answer_boxes(QMessageBox::Ok, &seen);
    dialog_->findChild<QMenu*>(QStringLiteral("windowMenu"))->actions().first()->trigger();
    QCOMPARE(seen.size(), 2);
    QVERIFY(!dialog_->isVisible());
  }

  void about_box_opens_from_button_key_and_window_menu_data() {
    QTest::addColumn<int>("way");
    QTest::addColumn<int>("key");  // for way 3, pressed in the year field, where typing starts
    QTest::newRow("button") << 0 << 0;
    QTest::newRow("Alt+A") << 1 << 0;
    QTest::newRow("window menu") << 2 << 0;
    QTest::newRow("F1") << 3 << QKeyCombination(Qt::Key_F1).toCombined();
    QTest::newRow("Menu key, A") << 3 << QKeyCombination(Qt::Key_Menu).toCombined();
    QTest::newRow("Shift+F10, A") << 3 << (Qt::SHIFT | Qt::Key_F10).toCombined();
  }
  void about_box_opens_from_button_key_and_window_menu() {
    QFETCH(int, way);
    QFETCH(int, key);
    QString caption;
    QStringList labels;
    plugin_checks::ModalWatcher watcher([&](QWidget* modal) {
      caption = modal->windowTitle();
      for (QLabel* l : modal->findChildren<QLabel*>()) labels << l->text();
      dialogkit::control<QPushButton>(modal, 1)->click();
    });
    if (way == 0) button(IDC_ABOUT)->click();
    if (way == 1) QTest::keyClick(dialog_.get(), Qt::Key_A, Qt::AltModifier);
    if (way == 2) {
      QAction* item = dialog_->findChild<QAction*>(QStringLiteral("IDM_ABOUTBOX"));
      QVERIFY(item != nullptr);
      QCOMPARE(item->text(), QStringLiteral("关于 Amorel(&A)..."));
      item->trigger();
    }
    if (way == 3)
      QVERIFY(plugin_checks::open_about_by_key(dialog_.get(), edit(IDC_YEAR1),
                                               QKeyCombination::fromCombined(key)));
    QTRY_COMPARE(watcher.seen, 1);
    QCOMPARE(caption, QStringLiteral("关于 Amorel"));
    QVERIFY(labels.contains(QStringLiteral("Amorel 1.0 版")));
    QVERIFY(labels.contains(QString(52, u'-')));
    QVERIFY(labels.contains(QStringLiteral(
        "     本软件采用数学命理学中的数字缘分解析论，\n 但不能保证分析结果的绝对可靠。\n\n"
        "     请不要完全相信本软件的分析结果，对因此造 \n 成的后果，软件作者不承担任何法律责任。\n\n"
        "\tE-mail: amorel@kelvra.example")));
    QVERIFY(dialog_->isVisible());
  }

  void tab_order_follows_the_template() {
    const int order[] = {IDC_START, IDC_CLEAR, IDC_ABOUT,  IDC_YEAR1, IDC_MONTH1,
                         IDC_DAY1,  IDC_YEAR2, IDC_MONTH2, IDC_DAY2};
    QList<int> chain;
    QWidget* w = button(IDC_START);
    do {
      QVariant id = w->property("controlId");
      if (id.isValid() && (w->focusPolicy() & Qt::TabFocus)) chain << id.toInt();
      w = w->nextInFocusChain();
    } while (w != button(IDC_START));
    QCOMPARE(chain, QList<int>(std::begin(order), std::end(order)));
  }

  void texts_fit_in_both_languages_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("Chinese") << dialogkit::kChinese << QStringList{"开始(&S)", "清空(&C)", "关于(&A)"};
    QTest::newRow("English") << dialogkit::kEnglish << QStringList{"&Start", "&Clear", "&About"};
  }
  void texts_fit_in_both_languages() {
    QFETCH(int, language);
    QFETCH(QStringList, buttons);
    reopen_in(language);
    amorel::CAboutDlg about;
    QCOMPARE(about.windowTitle(), language == dialogkit::kEnglish ? QStringLiteral("About Amorel")
                                                                  : QString::fromUtf8("关于 Amorel"));
    QCOMPARE((QStringList{button(IDC_START)->text(), button(IDC_CLEAR)->text(), button(IDC_ABOUT)->text()}),
             buttons);
    QCOMPARE(plugin_checks::first_misfit(dialog_.get()), QString());
    QCOMPARE(plugin_checks::first_misfit(&about), QString());
    if (language == dialogkit::kEnglish) {
      QCOMPARE(plugin_checks::first_han_text(dialog_.get()), QString());
      QCOMPARE(plugin_checks::first_han_text(&about), QString());
    }
  }

  void english_boxes_and_keys() {
    reopen_in(dialogkit::kEnglish);
    type_dates({"1988", "8", "6", "1989", "5", "22"});
    QTRY_VERIFY(button(IDC_START)->isEnabled());
    QList<SeenBox> seen;
    auto watcher = answer_boxes(QMessageBox::Ok, &seen);
    QTest::keyClick(dialog_.get(), Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(seen.size(), 1);
    QCOMPARE(seen[0].text, QStringLiteral("Congratulations! "));
    QCOMPARE(seen[0].caption, QStringLiteral("Full marks! Get married soon!"));
    QCOMPARE(seen[0].buttons, QStringList{QStringLiteral("OK")});
    dialog_->activateWindow();  // back from the box
    QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));
    QTest::keyClick(dialog_.get(), Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(result(), QString());
    dialog_->close();
    QTRY_COMPARE(seen.size(), 2);
    QCOMPARE(seen[1].text, QStringLiteral("Do you want to quit Amorel? "));
    QCOMPARE(seen[1].default_button, QStringLiteral("Cancel"));
  }

  void program_icon_is_the_heart() {
    QCOMPARE(plugin_checks::icon_fault(dialog_->windowIcon(), QStringLiteral("kelvra-amorel")), QString());
  }

  // The result's frame line runs through its title, well above the stars.
  void result_stands_clear_of_its_frame_line() {
    QGroupBox* result_group = nullptr;
    for (QGroupBox* group : dialog_->findChildren<QGroupBox*>()) {
      if (group->title() == QStringLiteral("结果")) result_group = group;
    }
    if (result_group == nullptr) QFAIL("no group box \"结果\"");
    const int line = plugin_checks::frame_top(result_group);
    QVERIFY(line >= 0);
    const QWidget* stars = dialogkit::control<QLabel>(dialog_.get(), IDC_RESULT);
    QVERIFY2(
        result_group->y() + line + 6 <= stars->y(),
        qPrintable(QStringLiteral("line at %1, result at %2").arg(result_group->y() + line).arg(stars->y())));
  }

  void controls_fit_the_dialog_without_overlapping() {
    // 3 buttons, 6 fields, 6 labels, the result
    QCOMPARE(plugin_checks::controls_of(dialog_.get()).size(), 16);
    QCOMPARE(plugin_checks::first_overlap(dialog_.get()), QString());
  }
};

QTEST_MAIN(AmorelDialogTest)
#include "amorel_dialog_test.moc"
