// Pendro's window drawn offscreen: its texts, its layout and what its paints leave.

#include "plugins/pendro/table_window.h"

#include "plugins/pendro/about_dlg.h"
#include "support/plugin_checks.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>

namespace {

QImage picture(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Whether any pixel of the area differs from the background colour.
bool has_ink(const QImage& image, const QRect& area, QRgb background) {
  const QRect inside = area & image.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      if (image.pixel(x, y) != background) return true;
  return false;
}

}  // namespace

class TableWindowTest : public QObject {
  Q_OBJECT

private:
  TableWindow* form = nullptr;
  QLabel* label = nullptr;
  QRgb background = 0;
  int line_height = 0;

private slots:
  void init() {
    form = new TableWindow;
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    label = form->findChild<QLabel*>(QStringLiteral("credit"));
    QVERIFY(label);
    background = form->palette().color(QPalette::Window).rgb();
    line_height = QFontMetrics(form->font()).lineSpacing();
  }

  void cleanup() {
    delete form;
    form = nullptr;
    dialogkit::use_language(qApp, dialogkit::kChinese);
  }

  // The caption and the credit line as the user reads them, in each
  // language, and every text fits its control.
  void texts_fit_in_both_languages_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("credit");
    QTest::newRow("Chinese") << dialogkit::kChinese << QString::fromUtf8("Kelvra-乘法表插件")
                             << QString::fromUtf8("Kelvra-乘法表插件。 程序：Kelvra 开发组。");
    QTest::newRow("English") << dialogkit::kEnglish << QStringLiteral("Kelvra - Multiplication Table Plug-in")
                             << QStringLiteral("Kelvra multiplication table. Program: Kelvra developers.");
  }
  void texts_fit_in_both_languages() {
    QFETCH(int, language);
    QFETCH(QString, caption);
    QFETCH(QString, credit);
    dialogkit::use_language(qApp, language);
    TableWindow window;
    pendro::CAboutDlg about;
    QCOMPARE(about.windowTitle(), language == dialogkit::kEnglish ? QStringLiteral("About Pendro")
                                                                  : QString::fromUtf8("关于 Pendro"));
    QCOMPARE(window.objectName(), QStringLiteral("Form1"));  // the design's name for the window
    QCOMPARE(window.windowTitle(), caption);
    QCOMPARE(window.findChild<QLabel*>()->text(), credit);
    QCOMPARE(plugin_checks::first_misfit(&window), QString());
    QCOMPARE(plugin_checks::first_misfit(&about), QString());
    if (language == dialogkit::kEnglish) {
      QCOMPARE(plugin_checks::first_han_text(&window), QString());
      QCOMPARE(plugin_checks::first_han_text(&about), QString());
    }
  }

  // Pendro has no button: F1 and the window menu reach its About box.
  void about_box_by_keyboard_and_right_click_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("F1") << 0;
    QTest::newRow("Menu key, A") << 1;
    QTest::newRow("right-click, A") << 2;
  }
  void about_box_by_keyboard_and_right_click() {
    QFETCH(int, way);
    QString caption;
    const auto watcher = plugin_checks::accept_modal_dialogs(&caption);
    if (way == 0) QVERIFY(plugin_checks::open_about_by_key(form, form, Qt::Key_F1));
    if (way == 1) QVERIFY(plugin_checks::open_about_by_key(form, form, Qt::Key_Menu));
    if (way == 2) {
      QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, QPoint(100, 60));
      QVERIFY(plugin_checks::choose_about_in_window_menu(form));
    }
    QTRY_COMPARE(caption, QString::fromUtf8("关于 Pendro"));
    QVERIFY(form->isVisible());
  }

  void program_icon_is_the_grid() {
    QCOMPARE(plugin_checks::icon_fault(form->windowIcon(), QStringLiteral("kelvra-pendro")), QString());
  }

  // The window opens at its size with the credit line across its foot,
  // one pixel row left below it, in a plain 12-point face whatever font
  // stands in for the one asked for.
  void layout() {
    QCOMPARE(form->size(), QSize(481, 170));
    QCOMPARE(label->geometry(), QRect(0, 144, form->width(), 25));
    const QFontInfo shown(label->font());
    QCOMPARE(shown.pointSize(), 12);
    QVERIFY(!shown.bold() && !shown.italic() && !shown.underline() && !shown.strikeOut());
  }

  // Every paint draws the one table from the top: the blank first line,
  // ink from the second line on, and no second copy below the first.
  void repaint_draws_same_table() {
    const QImage first = picture(*form);
    form->repaint();
    QCOMPARE(picture(*form), first);
    QVERIFY(!has_ink(first, QRect(0, 0, 481, line_height), background));
    QVERIFY(has_ink(first, QRect(0, line_height, 481, line_height), background));

    label->hide();
    form->resize(1200, 600);
    const QImage large = picture(*form);
    QVERIFY(!has_ink(large, QRect(0, 10 * line_height, 1200, 600), background));
  }

  // The label spans the bottom strip and hides the table text that reaches
  // it; a larger window font makes the table run that far down.
  void label_hides_table_text() {
    const QRect strip(0, 144, 481, 25);
    QFont large_font = form->font();
    large_font.setPixelSize(20);
    form->setFont(large_font);
    label->hide();
    QVERIFY2(has_ink(picture(*form), strip, background), "the table reaches the strip");
    label->show();
    QCOMPARE(picture(*form).copy(strip), picture(*label));
  }

  // Like a static text control, the label prints its one line from its
  // top-left corner in its own font, with no margin and no centring, however
  // the line's height compares with the label's (a taller box shows it).
  void label_text_starts_at_top_left() {
    label->resize(481, 60);
    QImage expected(label->size(), QImage::Format_RGB32);
    expected.fill(label->palette().color(QPalette::Window));
    QPainter painter(&expected);
    painter.setFont(label->font());
    painter.setPen(label->palette().color(QPalette::WindowText));
    painter.drawText(expected.rect(), Qt::AlignLeft | Qt::AlignTop, label->text());
    painter.end();
    QCOMPARE(picture(*label), expected);
  }

  // Long rows are cut at the right edge, not wrapped: the small window
  // shows exactly the top-left corner of what a wide one shows.
  void long_rows_clipped_not_wrapped() {
    const QRect table_area(0, 0, 481, 144);
    const QImage small = picture(*form).copy(table_area);
    form->resize(1200, 170);
    const QImage wide = picture(*form);
    QVERIFY2(has_ink(wide, QRect(481, 0, 719, 144), background), "rows run past 481 pixels");
    QCOMPARE(wide.copy(table_area), small);
  }
};

QTEST_MAIN(TableWindowTest)
#include "table_window_test.moc"
