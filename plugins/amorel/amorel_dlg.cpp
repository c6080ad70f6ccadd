#include "plugins/amorel/amorel_dlg.h"

#include "plugins/amorel/about_dlg.h"
#include "plugins/amorel/amorel_calc.h"
#include "plugins/dialogkit/message_box.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <string>

CAmorelDlg::CAmorelDlg(QWidget* parent) : QDialog(parent), m_hIcon(dialogkit::program_icon()) {
  m_units = dialogkit::setup_dialog(this, QStringLiteral("Amorel"), 199, 111);

  // Created in tab order; the group boxes go beneath the controls they frame.
  m_start = AddButton(IDC_START, "IDC_START", tr("开始(&S)"), 17);
  m_start->setDefault(true);
  m_clear = AddButton(IDC_CLEAR, "IDC_CLEAR", tr("清空(&C)"), 41);
  QPushButton* about = AddButton(IDC_ABOUT, "IDC_ABOUT", tr("关于(&A)"), 77);
  m_year1 = AddEdit(IDC_YEAR1, "IDC_YEAR1", 22, 22, 19);
  m_month1 = AddEdit(IDC_MONTH1, "IDC_MONTH1", 54, 22, 12);
  m_day1 = AddEdit(IDC_DAY1, "IDC_DAY1", 79, 22, 12);
  m_year2 = AddEdit(IDC_YEAR2, "IDC_YEAR2", 22, 40, 19);
  m_month2 = AddEdit(IDC_MONTH2, "IDC_MONTH2", 54, 40, 12);
  m_day2 = AddEdit(IDC_DAY2, "IDC_DAY2", 79, 40, 12);
  for (int y : {24, 42}) {
    AddLabel(tr("年"), 43, y);
    AddLabel(tr("月"), 67, y);
    AddLabel(tr("日"), 92, y);
  }
  AddGroup(tr("输入生日"), 3, 62);
  AddGroup(tr("结果"), 70, 27);
  m_result = new QLabel(this);
  dialogkit::set_control_id(m_result, IDC_RESULT, "IDC_RESULT");
  m_result->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  m_result->setTextFormat(Qt::PlainText);
  dialogkit::place(m_result, {37, 82, 42, 9}, m_units);

  connect(m_start, &QPushButton::clicked, this, &CAmorelDlg::OnStart);
  connect(m_clear, &QPushButton::clicked, this, &CAmorelDlg::OnClear);
  connect(about, &QPushButton::clicked, this, &CAmorelDlg::OnAbout);
  connect(&m_timer, &QTimer::timeout, this, &CAmorelDlg::OnTimer);
  OnInitDialog();
}

void CAmorelDlg::OnInitDialog() {
  dialogkit::add_window_menu(this, tr("关于 Amorel(&A)..."), [this] { OnAbout(); });
  setWindowIcon(m_hIcon);
  // The shortest interval a desktop timer keeps; 0 would spin in Qt.
  m_timer.start(10);
  // Typing starts in the first year field rather than on Start, which the
  // first tick disables.
  m_year1->setFocus();
}

QPushButton* CAmorelDlg::AddButton(int id, const char* name, const QString& text, int y) {
  auto* button = new QPushButton(text, this);
  dialogkit::set_control_id(button, id, name);
  dialogkit::place(button, {135, y, 49, 15}, m_units);
  return button;
}

QLineEdit* CAmorelDlg::AddEdit(int id, const char* name, int x, int y, int width) {
  auto* edit = new QLineEdit(this);
  dialogkit::set_control_id(edit, id, name);
  edit->setAlignment(Qt::AlignRight);
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
  dialogkit::place(edit, {x, y, width, 12}, m_units);
  return edit;
}

void CAmorelDlg::AddLabel(const QString& text, int x, int y) {
  dialogkit::add_label(this, text, {x, y, 8, 8}, m_units);
}

void CAmorelDlg::AddGroup(const QString& title, int y, int height) {
  dialogkit::add_group_box(this, title, {7, y, 110, height}, m_units);
}

void CAmorelDlg::OnTimer() {
  // Digits only, so the bytes are the characters.
  const QLineEdit* edits[6] = {m_year1, m_month1, m_day1, m_year2, m_month2, m_day2};
  std::string texts[6];
  const char* pointers[6];
  for (int i = 0; i < 6; ++i) {
    texts[i] = edits[i]->text().toStdString();
    pointers[i] = texts[i].c_str();
  }
  const FieldCheck check = CheckFields(pointers);
  m_nYear1 = check.year1;
  m_nMonth1 = check.month1;
  m_nDay1 = check.day1;
  m_nYear2 = check.year2;
  m_nMonth2 = check.month2;
  m_nDay2 = check.day2;
  m_start->setEnabled(check.start);
  m_clear->setEnabled(check.clear);
}

void CAmorelDlg::OnStart() {
  // A key's click lands about 100 ms after the key, by when a tick may have
  // disabled Start for a field typed meanwhile; a disabled Start does nothing.
  if (!m_start->isEnabled()) return;
  BonusPair bonus = ReadBonusPair("bonus.aml");
  int date1 = DateNumber(m_nYear1, m_nMonth1, m_nDay1);
  int date2 = DateNumber(m_nYear2, m_nMonth2, m_nDay2);
  int score = LoveScore(date1, date2, bonus);
  m_result->setText(QString(score, u'*'));
  if (!AppendRecord("rec.aml", date1, date2, score)) {
    dialogkit::message_box(this, tr("无法写入记录文件 rec.aml，这次的结果没有记下。"),
                           QApplication::applicationName(), QMessageBox::Warning, QMessageBox::Ok,
                           QMessageBox::Ok);
  }
  if (score == 10) {
    dialogkit::message_box(this, tr("恭喜! "), tr("满分! 快结婚吧!"), QMessageBox::NoIcon, QMessageBox::Ok,
                           QMessageBox::Ok);
  }
}

void CAmorelDlg::OnClear() {
  for (QLineEdit* edit : {m_year1, m_year2, m_month1, m_month2, m_day1, m_day2}) edit->clear();
  m_result->clear();
}

void CAmorelDlg::OnAbout() {
  amorel::CAboutDlg about(this);
  about.exec();
}

void CAmorelDlg::closeEvent(QCloseEvent* event) {
  QMessageBox::StandardButton answer = dialogkit::message_box(
      this, tr("你想退出 Amorel 吗? "), QApplication::applicationName(), QMessageBox::Question,
      QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
  if (answer == QMessageBox::Ok) {
    QDialog::closeEvent(event);
  } else {
    event->ignore();
  }
}
