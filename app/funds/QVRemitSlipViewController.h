#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "app/base/QVViewController.h"
#include "platform/ui/controllers/alert_view.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
struct QVDepositModel;

// The two stand-alone remittance slips, twins that differ in the table below; nothing in the
// app opens them (the deposit flow shows its own slip). Built once from `depositModel`, set
// before the view loads: the receiving account rows (the first with a copy button), the amount
// "<yuan>人民币<dollars>(美元)" (yuan red) with the rate below it, the transfer remark (red,
// with a copy button) and the hot line at the bottom. Row spacing is 10 points on a screen 480
// points high, 17 elsewhere. Back returns to the root of the stack.
//
//   QVAlipayRemitViewController   "汇款"      the QR code on top (a long press offers
//                                             "保存到相册"); "支付宝 :", "开户姓名 :"
//   QVUnionpayRemitViewController "汇款信息"  "收款账号 :" (shown in groups of four, copied as
//                                             digits), "户名 :", "开户行 :"
class QVRemitSlipViewController : public QVViewController, public ui::ActionSheetDelegate {
 public:
  void setDepositModel(std::shared_ptr<QVDepositModel> model) { depositModel_ = std::move(model); }
  const std::shared_ptr<QVDepositModel>& depositModel() const { return depositModel_; }

  std::shared_ptr<ui::Label> remarkRightLabel() const { return remarkRightLabel_.lock(); }
  std::shared_ptr<ui::Button> accountCopyButton() const { return accountCopy_.lock(); }
  std::shared_ptr<ui::Button> remarkCopyButton() const { return remarkCopy_.lock(); }
  // The Alipay slip's QR code; null on the other.
  std::shared_ptr<ui::ImageView> qrImageView() const { return qrImageView_.lock(); }

  void copyAccount();
  void copyRemark();
  void pop();

  // Overridden from QVViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

 protected:
  struct AccountRow {
    QString caption;
    QString value;
  };
  // What tells the twins apart.
  struct Kind {
    QString title;
    QString screenName;
    bool hasQRCode;
    std::vector<AccountRow> rows;
    QString copiedAccount;  // what the first row's copy button copies
  };
  virtual Kind kind() const = 0;

  std::shared_ptr<ui::Label> addLabelWithText(const QString& text, const QColor& textColor);
  // Overridden from ui::ActionSheetDelegate (the Alipay slip's QR code):
  void actionSheetClickedButtonAtIndex(ui::ActionSheet& sheet, int buttonIndex) override;
  void showSheet();

 private:
  void configView();
  double addQRBlock(double spacing);
  std::shared_ptr<ui::Button> addCopyButton(const std::shared_ptr<ui::Label>& value, bool centred,
                                            void (QVRemitSlipViewController::*action)());

  std::shared_ptr<QVDepositModel> depositModel_;
  std::weak_ptr<ui::Label> remarkRightLabel_;
  std::weak_ptr<ui::Button> accountCopy_;
  std::weak_ptr<ui::Button> remarkCopy_;
  std::weak_ptr<ui::ImageView> qrImageView_;
  std::shared_ptr<ui::ActionSheet> sheet_;
};

class QVAlipayRemitViewController : public QVRemitSlipViewController {
 protected:
  Kind kind() const override;
};

class QVUnionpayRemitViewController : public QVRemitSlipViewController {
 protected:
  Kind kind() const override;
};
