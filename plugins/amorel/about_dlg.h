#pragma once
// The About box of Amorel: version, product line and the disclaimer.

#include <QDialog>

class CAboutDlg : public QDialog {
  Q_OBJECT

public:
  explicit CAboutDlg(QWidget* parent = nullptr);
};
