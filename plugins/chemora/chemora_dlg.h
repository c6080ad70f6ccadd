// The main dialog of Chemora: the periodic table as a grid of element
// buttons above nine read-only fields that show the element last clicked.
#pragma once

#include <QDialog>

class QKeyEvent;

class CChemoraDlg : public QDialog {
  Q_OBJECT

public:
  explicit CChemoraDlg(QWidget* parent = nullptr);

  // Sets the nine fields to the texts of atomic number `number` (1..109),
  // each whole, empty ones included, so nothing of the element before stays.
  void ShowElement(int number);

protected:
  // Enter on anything but a push button ends the dialog, as its OK does.
  void keyPressEvent(QKeyEvent* event) override;

private:
  void OnInitDialog();
  void OnAbout();
};
