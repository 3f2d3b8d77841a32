#pragma once

#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class Control;
class Label;
class Switch;
class TextField;
}  // namespace ui

struct QVProductModel;
struct SubscribePrice;

// One side of a price alert in the alert editor: remindType 0 edits the upper price
// (`greater_than_price`, "报价上涨达到"), 1 the lower price (`less_than_price`, "报价下跌达到").
// A price field and a percent field (its distance from the current price P) convert into each
// other as the user types; the switch says whether this side is saved.
//
// - Typing a price shows its percent, typing a percent shows its price (the product's
//   precision). The price is then accepted for the rise side when P ≤ price ≤ 1.5 × P, for the
//   fall side when 0 < price ≤ P; accepted turns the switch on with grey borders and stores the
//   price in the record, refused turns it off with red borders and keeps the record's earlier
//   price. Emptying a field empties both and turns the switch off.
// - Without a current price (P ≤ 0: the product has not arrived) no price is accepted and no
//   percent is shown.
// - Text that is not a plain decimal number (letters, "inf") reads as 0. Prices stay in double.
// - Turning the switch on checks the price field and names the first failed rule on the HUD;
//   turning it off empties both fields and ends editing.
class QVRemindSettingView : public ui::View {
 public:
  enum Type { kRise = 0, kFall = 1 };

  int remindType() const { return remindType_; }
  void setRemindType(int type);
  const std::shared_ptr<QVProductModel>& model() const { return model_; }
  void setModel(std::shared_ptr<QVProductModel> model) { model_ = std::move(model); }
  const std::shared_ptr<SubscribePrice>& subscribe() const { return subscribe_; }
  // Stores the record (a new empty one for none) and shows its price of this side.
  void setSubscribe(std::shared_ptr<SubscribePrice> record);

  bool isOn() const;
  // This side's stored price, or none.
  std::optional<double> storedPrice() const;
  // True while the fields show the refusal's red borders.
  bool showsWarning() const { return warning_; }

  const std::shared_ptr<ui::Switch>& remindSwitch() const { return remindSwitch_; }
  const std::shared_ptr<ui::Label>& priceLabel() const { return priceLabel_; }
  const std::shared_ptr<ui::Label>& percentageLabel() const { return percentageLabel_; }
  const std::shared_ptr<ui::TextField>& priceTextField() const { return priceTextField_; }
  const std::shared_ptr<ui::TextField>& percentageTextField() const { return percentageTextField_; }

  // A field's text as a price or percent: 0 for empty or unreadable text.
  static double valueOf(const QString& text);

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  void numChange(ui::Control& field);
  void changeSwitchState();
  void claerWarning();
  void showWarning();
  double currentPrice() const;
  int precision() const;
  bool accepts(double price) const;
  // The HUD text refusing `price` when the switch is turned on; empty when it is acceptable.
  QString refusalOf(double price) const;

  int remindType_ = kRise;
  std::shared_ptr<QVProductModel> model_;
  std::shared_ptr<SubscribePrice> subscribe_;
  std::shared_ptr<ui::View> frameLines_;
  std::shared_ptr<ui::Switch> remindSwitch_;
  std::shared_ptr<ui::Label> priceLabel_;
  std::shared_ptr<ui::Label> percentageLabel_;
  std::shared_ptr<ui::TextField> priceTextField_;
  std::shared_ptr<ui::TextField> percentageTextField_;
  bool warning_ = false;
};
