#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class Button;
class Control;
}  // namespace ui

// The action footer of the position detail screen: three equal buttons across the width,
// "加/减仓" (tag 10000), "平仓" (10001) and "止盈/止损" (10002), with "#dddddd" dividers between
// them and a "#bababa" line along the top. A tap runs selectBlock with the button's tag.
//
// Two looks, switched by setActionsEnabled: on (app red, light-grey titles while pressed, the
// plain icons, buttons touchable) and off (system grey, the "_no" icons, buttons inert). The
// footer itself stays touchable in both. A fresh footer has the off look and touchable buttons.
class QVTradeDetailFooterView : public ui::View {
 public:
  static constexpr int kAddTag = 10000;
  static constexpr int kCloseTag = 10001;
  static constexpr int kStopTag = 10002;

  explicit QVTradeDetailFooterView(const QRectF& frame = {});
  ~QVTradeDetailFooterView() override;

  const std::function<void(int tag)>& selectBlock() const { return selectBlock_; }
  void setSelectBlock(std::function<void(int tag)> block) { selectBlock_ = std::move(block); }

  void setActionsEnabled(bool enabled);
  bool actionsEnabled() const { return actionsEnabled_; }

  // The three buttons, in tag order.
  const std::array<std::shared_ptr<ui::Button>, 3>& buttons() const { return buttons_; }
  const std::shared_ptr<ui::Button>& addBtn() const { return buttons_[0]; }
  const std::shared_ptr<ui::Button>& sellBtn() const { return buttons_[1]; }
  const std::shared_ptr<ui::Button>& leadBtn() const { return buttons_[2]; }

  // The buttons' action.
  void selectBtn(ui::Control& button);

 protected:
  void initialize() override;

 private:
  std::function<void(int)> selectBlock_;
  bool actionsEnabled_ = false;
  std::array<std::shared_ptr<ui::Button>, 3> buttons_;
};
