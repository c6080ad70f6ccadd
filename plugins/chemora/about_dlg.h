// Chemora's About box: the program icon, name and version, and OK.
#pragma once

#include <QDialog>

namespace chemora {

class CAboutDlg : public QDialog {
  Q_OBJECT

public:
  explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace chemora
