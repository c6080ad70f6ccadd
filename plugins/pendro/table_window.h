#pragma once
// Pendro's only window: the multiplication table and a credit line below it.

#include <QWidget>

class QLabel;

class TableWindow : public QWidget {
  Q_OBJECT

public:
  explicit TableWindow(QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  // Clears the client area and prints the whole table from the top-left
  // corner, one line per line height; it keeps no state between paints.
  void draw_table();

  QLabel* credit_;  // the credit line below the table
};
