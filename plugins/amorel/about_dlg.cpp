#include "plugins/amorel/about_dlg.h"

#include "plugins/dialogkit/dialogkit.h"

#include <QLabel>

namespace amorel {

namespace {

const char* const kDisclaimer = QT_TRANSLATE_NOOP("amorel::CAboutDlg",
                                                  "     本软件采用数学命理学中的数字缘分解析论，\n"
                                                  " 但不能保证分析结果的绝对可靠。\n"
                                                  "\n"
                                                  "     请不要完全相信本软件的分析结果，对因此造 \n"
                                                  " 成的后果，软件作者不承担任何法律责任。\n"
                                                  "\n"
                                                  "\tE-mail: amorel@kelvra.example");

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  dialogkit::BaseUnits units = dialogkit::setup_dialog(this, tr("关于 Amorel"), 225, 135);

  dialogkit::add_ok_button(this, 165, 9, units);

  // An icon control takes the icon's own size at its position.
  auto* icon = new QLabel(this);
  icon->setPixmap(dialogkit::program_icon().pixmap(32, 32));
  icon->setGeometry(QRect(dialogkit::to_pixels({9, 10, 0, 0}, units).topLeft(), QSize(32, 32)));

  dialogkit::add_label(this, tr("Amorel 1.0 版"), {40, 10, 119, 8}, units);
  dialogkit::add_label(this, tr("Kelvra 数学工具箱的插件程序"), {40, 25, 119, 8}, units);
  dialogkit::add_label(this, QString(52, QLatin1Char('-')), {10, 36, 208, 8}, units);
  dialogkit::add_label(this, tr(kDisclaimer), {19, 47, 184, 62}, units)->setWordWrap(true);
}

}  // namespace amorel
