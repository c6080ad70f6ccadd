#include "plugins/pendro/about_dlg.h"

#include "plugins/dialogkit/dialogkit.h"

namespace pendro {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  dialogkit::setup_about_box(this, tr("关于 Pendro"), tr("Pendro 1.0 版"), tr("Kelvra 数学工具箱插件"));
}

}  // namespace pendro
