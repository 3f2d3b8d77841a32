#pragma once

#include "platform/ui/controls/button.h"

// The market tab's edit / finish button. Its frame is fixed whatever its host asks:
// (screen width − 78, 12, 30, 19).
class QVMarketEditButton : public ui::Button {
 public:
  QVMarketEditButton();
  static QRectF fixedFrame(double screenWidth);

 protected:
  void initialize() override;
  void frameDidChange() override;
};
