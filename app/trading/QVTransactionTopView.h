#pragma once

#include <functional>
#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

struct QVPositions;

// The trading tab's account header (interface file "QVTransactionTopView"), full width and 149
// high on the app red: the account value large at the top left ("账户资金($)"), the available
// funds and the margin in use below, and the recharge button "充值" at the bottom right (its
// tap runs rechargeBlock). The margin-ratio bar the tab lays over it sits at the top right,
// above its caption.
//
// setPositions (a snapshot or none) fills the three figures in double precision as "$%.2f":
// the account value, account value − used margin (a missing margin counts as 0) and the used
// margin; "-- --" where the account value (first two) or the used margin (third) is missing.
// On a 320-point screen the account value is set in system 21.
class QVTransactionTopView : public ui::View {
 public:
  static constexpr double kHeight = 149;

  // The interface file's view.
  static std::shared_ptr<QVTransactionTopView> init();

  explicit QVTransactionTopView(const QRectF& frame = {});
  ~QVTransactionTopView() override;

  const std::shared_ptr<QVPositions>& positions() const { return positions_; }
  void setPositions(std::shared_ptr<QVPositions> positions);

  const std::function<void()>& rechargeBlock() const { return rechargeBlock_; }
  void setRechargeBlock(std::function<void()> block) { rechargeBlock_ = std::move(block); }
  // The recharge button's action.
  void gotoRecharge();

  const std::shared_ptr<ui::Label>& accountValue() const { return accountValue_; }
  const std::shared_ptr<ui::Label>& usableValue() const { return usableValue_; }
  const std::shared_ptr<ui::Label>& positionValue() const { return positionValue_; }
  const std::shared_ptr<ui::Button>& rechgrgeBtn() const { return rechgrgeBtn_; }

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  std::shared_ptr<QVPositions> positions_;
  std::function<void()> rechargeBlock_;
  std::shared_ptr<ui::Label> accountCaption_;
  std::shared_ptr<ui::Label> ratioCaption_;
  std::shared_ptr<ui::Label> usableCaption_;
  std::shared_ptr<ui::Label> positionCaption_;
  std::shared_ptr<ui::Label> accountValue_;
  std::shared_ptr<ui::Label> usableValue_;
  std::shared_ptr<ui::Label> positionValue_;
  std::shared_ptr<ui::Button> rechgrgeBtn_;
};
