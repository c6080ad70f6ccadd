#pragma once
// The About box of Amorel: version, product line and the disclaimer.

#include <QDialog>

namespace amorel {

class CAboutDlg : public QDialog {
  Q_OBJECT

public:
  explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace amorel
