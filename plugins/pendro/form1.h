#pragma once
// Pendro's only window: the multiplication table and a credit line below it.

#include <QWidget>

class QLabel;

class Form1 : public QWidget {
  Q_OBJECT

 public:
  explicit Form1(QWidget *parent = nullptr);

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  // Clears the client area and prints the whole table from the top-left
  // corner, one line per line height; it keeps no state between paints.
  void DrawTable();

  QLabel *Label1;
};
