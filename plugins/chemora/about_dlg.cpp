#include "plugins/chemora/about_dlg.h"

#include "plugins/dialogkit/dialogkit.h"

#include <QLabel>

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    dialogkit::BaseUnits units = dialogkit::setup_dialog(this, QStringLiteral("关于 Chemora"), 235, 52);

    auto* icon = new QLabel(this);
    icon->setPixmap(dialogkit::program_icon().pixmap(32, 32));
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    dialogkit::place(icon, 8, 5, 21, 21, units);

    auto* version = new QLabel(QStringLiteral("Chemora 1.0 版"), this);
    version->setTextFormat(Qt::PlainText);
    // As wide as the notice line: 45 units would cut off the last character.
    dialogkit::place(version, 40, 13, 119, 8, units);

    auto* notice = new QLabel(QStringLiteral("Kelvra 数学工具箱插件"), this);
    notice->setTextFormat(Qt::PlainText);
    dialogkit::place(notice, 8, 32, 119, 8, units);

    dialogkit::add_ok_button(this, 173, 8, units);
}
