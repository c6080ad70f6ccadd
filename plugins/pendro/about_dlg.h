#pragma once
// Pendro's About box: the program icon, name and version, and OK.

#include <QDialog>

namespace pendro {

class CAboutDlg : public QDialog {
  Q_OBJECT

public:
  explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace pendro
