#include "plugins/chemora/chemora_dlg.h"

#include "plugins/chemora/about_dlg.h"
#include "plugins/chemora/chemora_layout.h"
#include "plugins/chemora/element_table.h"
#include "plugins/dialogkit/dialogkit.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString text_of(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The group numerals are spaced with blanks for the cell widths of 宋体, where
// a Latin letter or blank is half as wide as a Chinese character or Roman
// numeral. Without 宋体 a fixed-pitch Chinese font keeps them over their columns.
QFont grid_label_font(QFont font)
{
    const QString family = font.family();
    const QString fixedPitch = QStringLiteral("Noto Sans Mono CJK SC");
    bool simsun = family.contains(QStringLiteral("SimSun"), Qt::CaseInsensitive) ||
                  family == QStringLiteral("宋体");
    if (!simsun && QFontDatabase::families().contains(fixedPitch))
        font.setFamily(fixedPitch);
    return font;
}

QLabel* add_label(QWidget* dialog, const StaticText& label, dialogkit::BaseUnits units)
{
    auto* widget = new QLabel(QString::fromUtf8(label.text), dialog);
    widget->setTextFormat(Qt::PlainText);
    widget->setWordWrap(true);
    widget->setAlignment((label.align == Align::Right ? Qt::AlignRight : Qt::AlignLeft) |
                         Qt::AlignTop);
    const DialogRect& r = label.rect;
    dialogkit::place(widget, r.x, r.y, r.width, r.height, units);
    return widget;
}

// A read-only field without border that shows one text of the element.
void add_field(QWidget* dialog, const DetailField& field, dialogkit::BaseUnits units)
{
    auto* edit = new QLineEdit(dialog);
    dialogkit::set_control_id(edit, field.id, field.name);
    edit->setReadOnly(true);
    edit->setFrame(false);
    edit->setTextMargins(0, 0, 0, 0);
    edit->setAlignment(Qt::AlignLeft | Qt::AlignTop); // level with its label
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    edit->setPalette(palette);
    const DialogRect& r = field.rect;
    dialogkit::place(edit, r.x, r.y, r.width, r.height, units);
}

} // namespace

CChemoraDlg::CChemoraDlg(QWidget* parent) : QDialog(parent)
{
    dialogkit::BaseUnits units = dialogkit::setup_dialog(
        this, QStringLiteral("Chemora - 化学元素周期表"), kDialogWidth, kDialogHeight);

    for (const ElementButton& b : element_buttons()) {
        auto* button = new QPushButton(text_of(element_caption(b.number)), this);
        const std::string name = "IDC_" + std::string(element_by_number(b.number).symbol);
        dialogkit::set_control_id(button, b.id, name.c_str());
        button->setEnabled(b.enabled);
        dialogkit::place(button, b.rect.x, b.rect.y, b.rect.width, b.rect.height, units);
        if (b.enabled)
            connect(button, &QPushButton::clicked, this, [this, n = b.number] { ShowElement(n); });
    }
    for (const DetailField& field : kDetailFields) {
        add_field(this, field, units);
        add_label(this, field.label, units);
    }
    const QFont labelFont = grid_label_font(font());
    for (const StaticText& label : kGridLabels)
        add_label(this, label, units)->setFont(labelFont);

    OnInitDialog();
}

void CChemoraDlg::OnInitDialog()
{
    // Right-click or Alt+Space opens the window menu with the About item.
    dialogkit::add_window_menu(this, QStringLiteral("关于 Chemora(&A)..."), [this] { OnAbout(); });
}

void CChemoraDlg::OnAbout()
{
    CAboutDlg about(this);
    about.exec();
}

void CChemoraDlg::ShowElement(int number)
{
    const ElementRecord& element = element_by_number(number);
    for (const DetailField& field : kDetailFields) {
        auto* edit = dialogkit::control<QLineEdit>(this, field.id);
        edit->setText(text_of(element.*field.text));
        edit->setCursorPosition(0); // show a long text from its start
    }
}

void CChemoraDlg::keyPressEvent(QKeyEvent* event)
{
    bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !qobject_cast<QPushButton*>(focusWidget())) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
