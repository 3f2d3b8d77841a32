#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "platform/ui/containers/picker_view.h"
#include "platform/ui/text/text_field.h"
#include "platform/ui/views/view.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class QVPopMenu;
struct QVPositions;
struct QVProduct;
struct QVPushProduct;

// Told that buy or sell was pressed; `side` is set by then.
class QVMarketTradeViewDelegate {
 public:
  virtual ~QVMarketTradeViewDelegate() = default;
  virtual void tradeButtonDidClick() = 0;
};

// The order-entry panel of the product screen: the kind ("即时", a market order, or "委托", a
// limit order), the quantity, the validity ("当日有效" / "撤销前有效", chosen in a bottom menu),
// the cost estimate, the limit price (delegated only) or the available funds (immediate only),
// and "卖出" / "买入". The panel sends nothing: it keeps the choices as short texts (orderType
// "1"/"2", side "1"/"2", time "0"/"1") and tells its delegate of a press.
//
// Estimate for a price P (quantity and limit price must be valid: digits only, and a decimal
// number): q × P × usd_rate ÷ leverage in double, shown with the product's precision and a
// "#bbbbbb" border. A missing or zero leverage, or no price at all, empties the estimate
// instead. With a snapshot holding both account_value and used_margin, the shown estimate above
// the available funds (account_value − used_margin) shows the tip and sets notEnough; otherwise
// notEnough keeps its state. Emptying the estimate never changes notEnough.
// Immediate mode estimates with the live tick's price (the product's current price before the
// first tick) on every quantity edit and tick; delegated mode with the typed limit price on every
// edit of either field (ticks and the switch itself change nothing).
//
// The validity field opens the menu; when a field has the keyboard it first ends editing and
// opens the menu once the keyboard has gone. While the menu is up both fields take no touches.
class QVMarketTradeView : public ui::View,
                          public ui::TextFieldDelegate,
                          public ui::PickerViewDataSource,
                          public ui::PickerViewDelegate {
 public:
  explicit QVMarketTradeView(const QRectF& frame = {});
  ~QVMarketTradeView() override;

  std::shared_ptr<QVMarketTradeViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<QVMarketTradeViewDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  const std::shared_ptr<QVProduct>& product() const { return product_; }
  void setProduct(std::shared_ptr<QVProduct> product) { product_ = std::move(product); }
  const std::shared_ptr<QVPushProduct>& pushProduct() const { return pushProduct_; }
  void setPushProduct(std::shared_ptr<QVPushProduct> tick);
  const std::shared_ptr<QVPositions>& finance() const { return finance_; }
  void setFinance(std::shared_ptr<QVPositions> finance);

  const QString& orderType() const { return orderType_; }
  const std::optional<QString>& side() const { return side_; }
  const QString& time() const { return time_; }
  QString amount() const;
  QString delegate_price() const;
  bool notEnough() const { return notEnough_; }
  bool isEditing() const;

  void userScanfAmount();
  void userScanfPrice();
  void estimateWithPrice(double price);
  void cleanEtimateField();
  bool matchAmount() const;
  bool matchPrice() const;
  void immediateButtonDidClick();
  void delegationButtonDidClick();
  void showPopMenu();
  void keyboardDidHide();
  void sale();
  void buy();
  // While an order is out the host switches the two order buttons off.
  void setOrderButtonsEnabled(bool enabled);

  const std::shared_ptr<ui::TextField>& amountField() const { return amountField_; }
  const std::shared_ptr<ui::TextField>& typeField() const { return typeField_; }
  const std::shared_ptr<ui::TextField>& estimateField() const { return estimateField_; }
  const std::shared_ptr<ui::TextField>& priceField() const { return priceField_; }
  const std::shared_ptr<ui::Label>& usableLabel() const { return usableLabel_; }
  const std::shared_ptr<ui::Button>& immediateButton() const { return immediateButton_; }
  const std::shared_ptr<ui::Button>& delegationButton() const { return delegationButton_; }
  const std::shared_ptr<ui::Button>& saleButton() const { return saleButton_; }
  const std::shared_ptr<ui::Button>& buyButton() const { return buyButton_; }
  const std::shared_ptr<ui::Button>& typeTapArea() const { return typeTapArea_; }
  const std::shared_ptr<ui::View>& marker() const { return marker_; }
  bool showsTip() const;
  // The menu once it was made (null before the first showPopMenu).
  const std::shared_ptr<QVPopMenu>& popMenu() const { return popMenu_; }
  const std::shared_ptr<ui::PickerView>& picker() const { return picker_; }
  static const QStringList& items();

  // Overridden from ui::PickerViewDataSource:
  int numberOfComponentsInPickerView(ui::PickerView& picker) override;
  int numberOfRowsInComponent(ui::PickerView& picker, int component) override;
  // Overridden from ui::PickerViewDelegate:
  QString titleForRow(ui::PickerView& picker, int row, int component) override;
  double rowHeightForComponent(ui::PickerView& picker, int component) override;
  void didSelectRow(ui::PickerView& picker, int row, int component) override;

 protected:
  void initialize() override;

 private:
  void addTopBar();
  void addAmountField();
  void addTypeField();
  void addEstimateField();
  void addPriceField();
  void addSaleButton();
  void addBuyButton();
  void addDividers();
  std::shared_ptr<ui::TextField> creatFieldWithPlaceHolder(const QString& placeholder);
  void selectKind(bool immediate);
  void setFieldsTakeTouches(bool take);
  // The menu's dismissal: both fields take touches again.
  void restoreFieldTouches();
  // The price an immediate order is estimated with; nothing without one.
  std::optional<double> livePrice() const;
  void press(const QString& side);

  std::weak_ptr<QVMarketTradeViewDelegate> delegate_;
  std::shared_ptr<QVProduct> product_;
  std::shared_ptr<QVPushProduct> pushProduct_;
  std::shared_ptr<QVPositions> finance_;
  QString orderType_ = QStringLiteral("1");
  std::optional<QString> side_;
  QString time_ = QStringLiteral("0");
  bool notEnough_ = false;
  bool waitsForKeyboard_ = false;

  std::shared_ptr<ui::Button> immediateButton_;
  std::shared_ptr<ui::Button> delegationButton_;
  std::shared_ptr<ui::View> marker_;
  std::shared_ptr<ui::TextField> amountField_;
  std::shared_ptr<ui::TextField> typeField_;
  std::shared_ptr<ui::Button> typeTapArea_;
  std::shared_ptr<ui::TextField> estimateField_;
  std::shared_ptr<ui::ImageView> tipImageView_;
  std::shared_ptr<ui::TextField> priceField_;
  std::shared_ptr<ui::Label> usableLabel_;
  std::shared_ptr<ui::Button> saleButton_;
  std::shared_ptr<ui::Button> buyButton_;
  std::shared_ptr<QVPopMenu> popMenu_;
  std::shared_ptr<ui::PickerView> picker_;
};
