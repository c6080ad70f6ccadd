#pragma once
// The main dialog of Amorel: two birthdays in, the love index out as a row
// of asterisks, every result appended to "rec.aml".

#include "plugins/amorel/amorel_ids.h"
#include "plugins/dialogkit/dialogkit.h"

#include <QDialog>
#include <QIcon>
#include <QTimer>

class QLineEdit;
class QLabel;
class QPushButton;

class CAmorelDlg : public QDialog {
  Q_OBJECT

public:
  explicit CAmorelDlg(QWidget* parent = nullptr);

protected:
  // The close box, Alt+F4 and the window menu's Close ask before ending;
  // Esc ends at once (QDialog::reject), as it never comes here.
  void closeEvent(QCloseEvent* event) override;

private:
  void OnInitDialog();
  // Every 10 ms: reads the six fields into the members and enables Start
  // for two valid dates and Clear while any field holds text.
  void OnTimer();
  void OnStart();
  void OnClear();
  void OnAbout();

  QPushButton* AddButton(int id, const char* name, const QString& text, int y);
  QLineEdit* AddEdit(int id, const char* name, int x, int y, int width);
  void AddLabel(const QString& text, int x, int y);
  void AddGroup(const QString& title, int y, int height);

  // The birthdays as the periodic check last read them; 0 until it runs.
  int m_nYear1 = 0;
  int m_nMonth1 = 0;
  int m_nDay1 = 0;
  int m_nYear2 = 0;
  int m_nMonth2 = 0;
  int m_nDay2 = 0;
  QIcon m_hIcon;

  dialogkit::BaseUnits m_units;
  QTimer m_timer;
  QPushButton* m_start;
  QPushButton* m_clear;
  QLineEdit* m_year1;
  QLineEdit* m_month1;
  QLineEdit* m_day1;
  QLineEdit* m_year2;
  QLineEdit* m_month2;
  QLineEdit* m_day2;
  QLabel* m_result;
};
