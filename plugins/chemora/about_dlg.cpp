#include "plugins/chemora/about_dlg.h"

#include "plugins/dialogkit/dialogkit.h"

namespace chemora {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  dialogkit::setup_about_box(this, tr("关于 Chemora"), tr("Chemora 1.0 版"), tr("Kelvra 数学工具箱插件"));
}

}  // namespace chemora
