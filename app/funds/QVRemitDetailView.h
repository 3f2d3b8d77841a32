#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/ui/controllers/alert_view.h"
#include "platform/ui/views/view.h"

namespace ui {
class Button;
class ImageView;
class Label;
class ScrollView;
}  // namespace ui
class QVBulletNote;
struct QVDepositModel;
struct QVDeposit;

// The last step's sheet, built once from the deposit, scrolling, ending in "完成":
//
// - type 3, the online result: "您已支付成功" (or "支付失败", without "完成", when the plug-in
//   did not answer "success"), then "支付", "赠金" and "到账" in yuan and dollars, and the rate;
// - types 0 and 1, the remittance slip: where to send the money ("支付宝" or "收款账号", with
//   "复制"), the transfer remark ("转账备注", with "复制"), "开户姓名", for a bank "开户行",
//   "汇款金额", for Alipay the receiving QR code ("扫码支付"; a long press offers
//   "保存到相册"), then three notes;
// - any other type: "完成" alone.
//
// Money is cut to two decimals, never rounded, in double precision. Labels and values of the
// slip are 12 and 13 points on screens 480 or 568 points high, 15 and 16 elsewhere.
class QVRemitDetailView : public ui::View, public ui::ActionSheetDelegate {
 public:
  // The figures of the online result, as shown.
  struct Figures {
    QString paidYuan, paidDollars;
    QString bonusYuan, bonusDollars;
    QString creditedYuan, creditedDollars;
  };
  static Figures onlineFigures(const QVDeposit& deposit);

  explicit QVRemitDetailView(std::shared_ptr<QVDepositModel> depositModel);
  ~QVRemitDetailView() override;

  void finishButtonAddTarget(std::function<void()> action);
  void copyNo();
  void copyRm();
  void showSheet();

  const std::shared_ptr<QVDepositModel>& depositModel() const { return depositModel_; }
  std::shared_ptr<ui::ScrollView> scrollView() const { return scroll_; }
  std::shared_ptr<ui::View> contentView() const { return content_; }
  std::shared_ptr<ui::Button> finishButton() const { return finish_; }
  std::shared_ptr<ui::Label> noLabel() const { return noLabel_; }
  std::shared_ptr<ui::Label> remarkLabel() const { return remarkLabel_; }
  std::shared_ptr<ui::Label> titleLabel() const { return title_; }
  std::shared_ptr<ui::ImageView> qrImageView() const { return qr_; }
  // The row labels of the sheet, top to bottom.
  QStringList rowTitles() const;

  // Overridden from ui::View:
  void layoutSubviews() override;
  // Overridden from ui::ActionSheetDelegate:
  void actionSheetClickedButtonAtIndex(ui::ActionSheet& sheet, int buttonIndex) override;

 protected:
  void initialize() override;

 private:
  struct Row {
    std::shared_ptr<ui::Label> title;
    std::shared_ptr<ui::View> value;
    std::shared_ptr<ui::Button> copy;
    std::shared_ptr<ui::View> line;  // none under the QR row and the online rows
  };

  void setupOnlineResult(const QVDeposit& deposit);
  void setupSlip(const QVDeposit& deposit, bool alipay);
  Row& addRow(const QString& title, std::shared_ptr<ui::View> value, bool line);
  std::shared_ptr<ui::View> addLine();
  std::shared_ptr<ui::Button> addCopyButton(void (QVRemitDetailView::*action)());
  std::shared_ptr<QVBulletNote> addNote(const QStringList& texts, const std::vector<bool>& red);
  double layoutOnlineResult(double width);
  double layoutSlip(double width);

  std::shared_ptr<QVDepositModel> depositModel_;
  long long form_ = -1;  // 3 online, 0 or 1 slip, -1 none
  std::shared_ptr<ui::ScrollView> scroll_;
  std::shared_ptr<ui::View> content_;
  std::shared_ptr<ui::Button> finish_;
  std::shared_ptr<ui::Label> title_;
  std::shared_ptr<ui::Label> noLabel_;
  std::shared_ptr<ui::Label> remarkLabel_;
  std::shared_ptr<ui::ImageView> qr_;
  std::vector<std::shared_ptr<ui::View>> topLines_;  // the online result's two rules
  std::vector<Row> rows_;
  std::vector<std::shared_ptr<QVBulletNote>> notes_;
  std::shared_ptr<ui::ActionSheet> sheet_;
};
