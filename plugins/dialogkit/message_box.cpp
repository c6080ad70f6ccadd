#include "plugins/dialogkit/message_box.h"

#include "plugins/dialogkit/dialogkit.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <utility>

namespace dialogkit {

int caption_room(const QString& caption) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  font.setBold(true);
  if (font.pointSizeF() < 10) font.setPointSize(10);
  const QFontMetrics metrics(font);
  // The icon and each button about a line high, with the padding of the
  // window manager's theme around them.
  return metrics.horizontalAdvance(caption) + 7 * metrics.height();
}

namespace {

QStyle::StandardPixmap icon_pixmap(QMessageBox::Icon icon) {
  switch (icon) {
    case QMessageBox::Question: return QStyle::SP_MessageBoxQuestion;
    case QMessageBox::Warning: return QStyle::SP_MessageBoxWarning;
    case QMessageBox::Critical: return QStyle::SP_MessageBoxCritical;
    default: return QStyle::SP_MessageBoxInformation;
  }
}

}  // namespace

MessageBox::MessageBox(QWidget* parent, const QString& text, const QString& caption, QMessageBox::Icon icon,
                       QMessageBox::StandardButtons buttons, QMessageBox::StandardButton default_answer)
    : QDialog(parent), text_(text), icon_(icon) {
  setWindowTitle(caption);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  const BaseUnits units = base_units(font());
  auto* grid = new QGridLayout(this);
  const QRect margin = to_pixels({7, 7, 7, 7}, units);
  grid->setContentsMargins(margin.x(), margin.y(), margin.x(), margin.y());
  grid->setHorizontalSpacing(margin.x());
  grid->setVerticalSpacing(margin.y());
  if (icon != QMessageBox::NoIcon) {
    auto* picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(icon_pixmap(icon), nullptr, this).pixmap(32, 32));
    grid->addWidget(picture, 0, 0, Qt::AlignTop);
  }
  auto* message = new QLabel(text, this);
  message->setObjectName(QStringLiteral("messageText"));
  message->setTextFormat(Qt::PlainText);
  grid->addWidget(message, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);
  grid->setColumnStretch(1, 1);  // room to spare goes right of the text

  const std::pair<QMessageBox::StandardButton, const char*> names[] = {
      {QMessageBox::Ok, QT_TRANSLATE_NOOP("dialogkit", "确定")},
      {QMessageBox::Cancel, QT_TRANSLATE_NOOP("dialogkit", "取消")},
      {QMessageBox::Yes, QT_TRANSLATE_NOOP("dialogkit", "是")},
      {QMessageBox::No, QT_TRANSLATE_NOOP("dialogkit", "否")}};
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (const auto& [which, name] : names) {
    if (!buttons.testFlag(which)) continue;
    auto* push = new QPushButton(QCoreApplication::translate("dialogkit", name), this);
    push->setProperty("standardButton", int(which));
    push->setMinimumSize(to_pixels({0, 0, 50, 14}, units).size());
    connect(push, &QPushButton::clicked, this, [this, which = which] { done(which); });
    row->addWidget(push);
    buttons_ << push;
    if (which == default_answer) default_ = push;
  }
  row->addStretch();
  grid->addLayout(row, 1, 0, 1, 2);
  if (default_ != nullptr) {
    default_->setDefault(true);
    default_->setFocus();
  }
  // Qt would size the box by its text alone, and the title bar would cut a
  // caption longer than that.
  const QSize hint = sizeHint();
  setFixedSize(std::max(hint.width(), caption_room(caption)), hint.height());
}

QPushButton* MessageBox::button(QMessageBox::StandardButton which) const {
  for (QPushButton* b : buttons_) {
    if (b->property("standardButton").toInt() == which) return b;
  }
  return nullptr;
}

QMessageBox::StandardButton MessageBox::answer() { return static_cast<QMessageBox::StandardButton>(exec()); }

void MessageBox::reject() {
  if (button(QMessageBox::Cancel) != nullptr)
    done(QMessageBox::Cancel);
  else if (buttons_.size() == 1 && button(QMessageBox::Ok) != nullptr)
    done(QMessageBox::Ok);
}

QMessageBox::StandardButton message_box(QWidget* parent, const QString& text, const QString& caption,
                                        QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton default_button) {
  MessageBox box(parent, text, caption, icon, buttons, default_button);
  return box.answer();
}

}  // namespace dialogkit
