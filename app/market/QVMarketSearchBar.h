#pragma once

#include <functional>
#include <memory>

#include "platform/ui/text/text_field.h"

namespace ui {
class Button;
}

// The search field in the market tab's navigation bar: a magnifier on the left, system 14, a
// rounded border and the placeholder "请输入股票代码/全拼/首字母" in "#999999". A transparent
// button covers the whole field, so a tap reaches the button and never starts typing: no
// keyboard ever shows. Its frame is fixed whatever its host asks: origin (70, 5), 31 high, 155
// wide on screens 480 or 568 high, 210 on 667 and 250 on any other.
class QVMarketSearchBar : public ui::TextField {
 public:
  // The fixed frame on a screen `screenHeight` high.
  static QRectF fixedFrame(double screenHeight);

  // Runs `action` on a tap (touch up inside the covering button).
  void addTarget(std::function<void()> action);
  const std::shared_ptr<ui::Button>& button() const { return button_; }

 protected:
  void initialize() override;
  void frameDidChange() override;

 private:
  std::shared_ptr<ui::Button> button_;
};
