#pragma once

#include <QString>
#include <memory>

#include "app/base/QVScreens.h"
#include "app/base/QVViewController.h"
#include "app/trading/QVProductChartScreen.h"

namespace ui {
class Label;
}

// A screen of a subsystem not built yet, for the program: titled with the class name it
// stands for, it says what it was opened with (the product's name, symbol and id, the
// holding's symbol and quantity, the user's name and id). Charts given a later product show that
// one.
class QVStandInScreen : public QVViewController, public QVProductChartScreen {
 public:
  QVStandInScreen(QString className, QVScreenValues values);
  ~QVStandInScreen() override;

  // A factory of the screen table making stand-ins for `className`.
  static QVScreens::Factory factory(const QString& className);

  const QString& className() const { return className_; }
  const QVScreenValues& values() const { return values_; }
  QString description() const;

  // Overridden from QVViewController:
  void viewDidLoad() override;
  // Overridden from QVProductChartScreen:
  void setProduct(std::shared_ptr<QVProduct> product) override;

 private:
  QString className_;
  QVScreenValues values_;
  std::shared_ptr<ui::Label> label_;
};
