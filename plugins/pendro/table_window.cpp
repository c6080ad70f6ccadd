#include "plugins/pendro/table_window.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

#include "plugins/dialogkit/dialogkit.h"
#include "plugins/pendro/about_dlg.h"
#include "plugins/pendro/pendro_ids.h"
#include "plugins/pendro/table_lines.h"

namespace {

// 12-point "MS Sans Serif"; where it is missing, the closest sans-serif font.
QFont label_font() {
  QFont font(QStringLiteral("MS Sans Serif"), 12, QFont::Normal, false);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

}  // namespace

TableWindow::TableWindow(QWidget* parent) : QWidget(parent), credit_(new QLabel(this)) {
  setObjectName(QStringLiteral("Form1"));  // the name the design gives the window
  setWindowTitle(tr("Kelvra-乘法表插件"));
  setWindowIcon(dialogkit::program_icon());
  resize(kFormWidth, kFormHeight);

  dialogkit::set_control_id(credit_, IDC_LABEL1, "credit");
  credit_->setGeometry(0, kLabelTop, kFormWidth, kLabelHeight);
  credit_->setFont(label_font());
  // A static text control prints from its top-left corner, not centred.
  credit_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The credit line: the program's name and its author, "Kelvra 开发组".
  credit_->setText(tr("Kelvra-乘法表插件。 程序：Kelvra 开发组。"));
  // An opaque label: table text that reaches it stays hidden behind it.
  credit_->setAutoFillBackground(true);

  // The window menu and F1 reach the About box, as in the other plug-ins.
  dialogkit::add_window_menu(this, tr("关于 Pendro(&A)..."), [this] {
    pendro::CAboutDlg about(this);
    about.exec();
  });
}

void TableWindow::paintEvent(QPaintEvent*) { draw_table(); }

void TableWindow::draw_table() {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  const QFontMetrics metrics(font());
  int top = 0;
  for (const std::string& line : table_lines()) {
    painter.drawText(0, top + metrics.ascent(), QString::fromStdString(line));
    top += metrics.lineSpacing();
  }
}
