#include "plugins/chemora/chemora_dlg.h"

#include "plugins/chemora/about_dlg.h"
#include "plugins/chemora/chemora_layout.h"
#include "plugins/chemora/element_table.h"
#include "plugins/dialogkit/dialogkit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace {

QString text_of(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The remark after arsenic's boiling point: the table keeps it as written,
// the field shows it in the language of the texts.
const char* const kSublimes = QT_TRANSLATE_NOOP("CChemoraDlg", "(升华)");

// A strip of group numerals whose text is the whole strip, as the dialog
// was drawn, but which draws each numeral centred at its column's centre,
// `centres` in pixels from its left edge: the strip's blanks fit the widths
// of one font only.
class ColumnLabels : public QLabel {
public:
  ColumnLabels(const QString& text, QList<qreal> centres, QWidget* parent)
      : QLabel(text, parent), m_centres(std::move(centres)) {}

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetricsF metrics(font());
    const QStringList words = text().split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < words.size() && i < m_centres.size(); ++i) {
      // Centred by its ink: a numeral such as Ⅰ stands in the middle of a
      // wide cell, so its advance would put it off centre.
      const QRectF ink = metrics.tightBoundingRect(words[i]);
      const qreal left = m_centres[i] - ink.center().x();
      painter.drawText(QPointF(left, metrics.ascent()), words[i]);
    }
  }

private:
  QList<qreal> m_centres;
};

// The strip as a widget that spans its own rectangle and its columns, so a
// numeral centred over an outer column is not cut off at the strip's edge.
void add_strip(QWidget* dialog, const ColumnStrip& strip, dialogkit::BaseUnits units) {
  const DialogRect& r = strip.label.rect;
  const int left = std::min(r.x, group_x(strip.groups.front()));
  const int right = std::max(r.x + r.width, group_x(strip.groups.back()) + kButtonWidth);
  const QRect at = dialogkit::to_pixels({left, r.y, right - left, r.height}, units);
  QList<qreal> centres;
  for (int group : strip.groups) {
    const QRect column = dialogkit::to_pixels({group_x(group), 0, kButtonWidth, kButtonHeight}, units);
    centres << column.x() + column.width() / 2.0 - at.x();
  }
  auto* widget = new ColumnLabels(QString::fromUtf8(strip.label.text), centres, dialog);
  widget->setObjectName(QStringLiteral("groupNumerals"));
  widget->setGeometry(at);
}

QLabel* add_label(QWidget* dialog, const StaticText& label, dialogkit::BaseUnits units) {
  QLabel* widget = dialogkit::add_label(dialog, CChemoraDlg::tr(label.text), label.rect, units,
                                        label.align == Align::Right ? Qt::AlignRight : Qt::AlignLeft);
  widget->setWordWrap(true);
  return widget;
}

// A label of the detail panel. The Chinese texts fill their rectangles, so
// a left-aligned one ends next to its value; the words of a translation are
// shorter or longer, so in another language every label ends at the right
// edge of its rectangle, which grows to the left for a word it cannot hold.
void add_detail_label(QWidget* dialog, const StaticText& label, dialogkit::BaseUnits units, bool chinese) {
  QLabel* widget = add_label(dialog, label, units);
  if (chinese) return;
  widget->setAlignment(Qt::AlignRight | Qt::AlignTop);
  QRect at = widget->geometry();
  const int needed = widget->fontMetrics().horizontalAdvance(widget->text());
  if (needed > at.width()) at.setLeft(at.right() + 1 - needed);
  widget->setGeometry(at);
}

// A read-only field without border that shows one text of the element.
void add_field(QWidget* dialog, const DetailField& field, dialogkit::BaseUnits units) {
  auto* edit = new QLineEdit(dialog);
  dialogkit::set_control_id(edit, field.id, field.name);
  edit->setReadOnly(true);
  edit->setFrame(false);
  edit->setTextMargins(0, 0, 0, 0);
  edit->setAlignment(Qt::AlignLeft | Qt::AlignTop);  // level with its label
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::Window));
  edit->setPalette(palette);
  const DialogRect& r = field.rect;
  dialogkit::place(edit, r, units);
}

}  // namespace

CChemoraDlg::CChemoraDlg(QWidget* parent) : QDialog(parent) {
  dialogkit::BaseUnits units =
      dialogkit::setup_dialog(this, tr("Chemora - 化学元素周期表"), kDialogWidth, kDialogHeight);

  const bool chinese = dialogkit::current_language() != dialogkit::kEnglish;
  for (const ElementButton& b : element_buttons()) {
    auto* button = new QPushButton(text_of(element_caption(b.number, chinese)), this);
    const std::string name = "IDC_" + std::string(element_by_number(b.number).symbol);
    dialogkit::set_control_id(button, b.id, name.c_str());
    button->setEnabled(b.enabled);
    dialogkit::place(button, b.rect, units);
    if (b.enabled) connect(button, &QPushButton::clicked, this, [this, n = b.number] { ShowElement(n); });
  }
  for (const DetailField& field : kDetailFields) {
    add_field(this, field, units);
    add_detail_label(this, field.label, units, chinese);
  }
  for (const StaticText& label : kGridLabels) add_label(this, label, units);
  for (const ColumnStrip& strip : kColumnStrips) add_strip(this, strip, units);

  OnInitDialog();
}

void CChemoraDlg::OnInitDialog() {
  // The window menu with the About item opens on a right-click, Alt+Space,
  // the Menu key or Shift+F10; F1 opens About itself.
  dialogkit::add_window_menu(this, tr("关于 Chemora(&A)..."), [this] { OnAbout(); });
}

void CChemoraDlg::OnAbout() {
  chemora::CAboutDlg about(this);
  about.exec();
}

void CChemoraDlg::ShowElement(int number) {
  const ElementRecord& element = element_by_number(number);
  for (const DetailField& field : kDetailFields) {
    auto* edit = dialogkit::control<QLineEdit>(this, field.id);
    edit->setText(text_of(element.*field.text).replace(QString::fromUtf8(kSublimes), tr(kSublimes)));
    edit->setCursorPosition(0);  // show a long text from its start
  }
}

void CChemoraDlg::keyPressEvent(QKeyEvent* event) {
  bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && !qobject_cast<QPushButton*>(focusWidget())) {
    accept();
    return;
  }
  QDialog::keyPressEvent(event);
}
