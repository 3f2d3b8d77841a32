#pragma once

#include <memory>
#include <vector>

#include "platform/ui/views/view.h"

namespace ui {
class Button;
class ImageView;
class Label;
class ScrollView;
class TextField;
}  // namespace ui
class QVDepositWithDrawalTopLabel;

// The lengths of the withdrawal form that follow the screen's height (480, 568, 667, 736;
// others as 667).
struct QVWithdrawalMetrics {
  double contentExtra;
  double headerHeight;
  double rowLabelInset;
  double pickerHeight;

  static QVWithdrawalMetrics forScreenHeight(double height);
};

// The withdrawal form's views, built in code (lengths unscaled): the strip "取款" below the
// bars, and in a scroll view the header picture with its four tips, eight rows of a label and
// a value, and "确认收款". The screen binds the controls; this view only builds and places
// them.
//
//   "收款人姓名  :" name (never editable)   "账户余额  :" the balance label
//   "取款金额($)  :" amount ("美元")         "手续费($)  :" fee (never editable, "0.00")
//   "现汇卖出价  :" rate (never editable)    "到账金额(￥)  :" arrival (never editable, "0.00")
//   "收款银行  :" the bank box               "银行卡号  :" card number
class QVWithdrawalFormView : public ui::View {
 public:
  static constexpr double kStripTop = 64;
  static constexpr double kStripHeight = 49;
  static constexpr double kFieldWidth = 195;
  static constexpr double kFieldHeight = 35.5;

  std::shared_ptr<QVDepositWithDrawalTopLabel> topLabel() const { return topLabel_; }
  std::shared_ptr<ui::ScrollView> scrollView() const { return scroll_; }
  std::shared_ptr<ui::View> contentView() const { return content_; }
  std::shared_ptr<ui::ImageView> headerView() const { return header_; }
  std::shared_ptr<ui::Label> rateLabel() const { return rateLabel_; }
  std::shared_ptr<ui::Label> hotLineTip() const { return tips_.back(); }
  std::shared_ptr<ui::Label> remainderLabel() const { return remainder_; }
  std::shared_ptr<ui::TextField> trueNameField() const { return trueName_; }
  std::shared_ptr<ui::TextField> drawSumField() const { return drawSum_; }
  std::shared_ptr<ui::TextField> poundageField() const { return poundage_; }
  std::shared_ptr<ui::TextField> rateField() const { return rate_; }
  std::shared_ptr<ui::TextField> totalField() const { return total_; }
  std::shared_ptr<ui::View> gatheringSumButton() const { return bankBox_; }
  std::shared_ptr<ui::Label> gatBankLabel() const { return bankLabel_; }
  std::shared_ptr<ui::TextField> bankNumberField() const { return bankNumber_; }
  std::shared_ptr<ui::Button> confirmGatButton() const { return confirm_; }
  // Every text field of the form, top to bottom.
  std::vector<std::shared_ptr<ui::TextField>> textFields() const;

  // "当前汇率 : " in bold, then `rate` (13 points, black).
  void setRateText(const QString& rate);

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  std::shared_ptr<ui::Label> addTipLabel(const QStringList& texts, const std::vector<bool>& bold,
                                         const QColor& colour);
  std::shared_ptr<ui::Label> addFieldLabel(const QString& text);
  std::shared_ptr<ui::TextField> addTextFieldWithRightView(std::shared_ptr<ui::View> rightView,
                                                           bool grey);

  std::shared_ptr<QVDepositWithDrawalTopLabel> topLabel_;
  std::shared_ptr<ui::ScrollView> scroll_;
  std::shared_ptr<ui::View> content_;
  std::shared_ptr<ui::ImageView> header_;
  std::shared_ptr<ui::Label> rateLabel_;
  std::vector<std::shared_ptr<ui::Label>> tips_;
  std::vector<std::shared_ptr<ui::Label>> rowLabels_;
  std::vector<std::shared_ptr<ui::View>> rowValues_;
  std::shared_ptr<ui::Label> remainder_;
  std::shared_ptr<ui::TextField> trueName_;
  std::shared_ptr<ui::TextField> drawSum_;
  std::shared_ptr<ui::TextField> poundage_;
  std::shared_ptr<ui::TextField> rate_;
  std::shared_ptr<ui::TextField> total_;
  std::shared_ptr<ui::View> bankBox_;
  std::shared_ptr<ui::ImageView> bankArrow_;
  std::shared_ptr<ui::Label> bankLabel_;
  std::shared_ptr<ui::TextField> bankNumber_;
  std::shared_ptr<ui::Button> confirm_;
};
