#pragma once

#include <memory>

#include "app/funds/QVOrderCardView.h"

// The bank-remittance card, 270 points: the receiving bank, account (the digits in groups of
// four; "复制" copies the digits alone), holder and branch of the settings, the transfer remark
// ("复制" copies it) and the amount "%.0lf人民币/%.2lf美元".
class QVBankAccountView : public QVOrderCardView {
 public:
  static constexpr double kHeight = 270;

  std::shared_ptr<ui::Label> remarkLabel() const { return remark_; }
  std::shared_ptr<ui::Label> numLabel() const { return num_; }
  std::shared_ptr<ui::Button> numButton() const { return copyButtonOfRow(1); }
  std::shared_ptr<ui::Button> remarkButton() const { return copyButtonOfRow(4); }
  void copyID();
  void copyRemark();

 protected:
  void initialize() override;
  void fill(const QVDeposit& deposit) override;

 private:
  std::shared_ptr<ui::Label> remark_;
  std::shared_ptr<ui::Label> num_;
};

// The Alipay-remittance card, 216 points: the holder and the Alipay account of the settings
// ("复制" copies the account), the transfer remark ("复制" copies it) and the amount.
class QVAlipayAccountView : public QVOrderCardView {
 public:
  static constexpr double kHeight = 216;

  std::shared_ptr<ui::Label> payNameDetail() const { return payName_; }
  std::shared_ptr<ui::Label> accountDetail() const { return account_; }
  std::shared_ptr<ui::Label> remarkDetail() const { return remark_; }
  std::shared_ptr<ui::Label> numDetail() const { return num_; }
  std::shared_ptr<ui::Button> numButton() const { return copyButtonOfRow(1); }
  std::shared_ptr<ui::Button> remarkButton() const { return copyButtonOfRow(2); }
  void copyAccountName();
  void copyRemarkInfor();

 protected:
  void initialize() override;
  void fill(const QVDeposit& deposit) override;

 private:
  std::shared_ptr<ui::Label> payName_;
  std::shared_ptr<ui::Label> account_;
  std::shared_ptr<ui::Label> remark_;
  std::shared_ptr<ui::Label> num_;
};

// The online-payment card, 216 points, without buttons: paid, bonus and total as
// "%.0lf¥/%.2lf$" (the bonus in yuan at the deposit's rate), and the order's time.
class QVUnionPayAccountView : public QVOrderCardView {
 public:
  static constexpr double kHeight = 216;

  std::shared_ptr<ui::Label> payNumLabel() const { return paid_; }
  std::shared_ptr<ui::Label> grantsLabel() const { return bonus_; }
  std::shared_ptr<ui::Label> totalLabel() const { return total_; }
  std::shared_ptr<ui::Label> timeLabel() const { return time_; }

 protected:
  void initialize() override;
  void fill(const QVDeposit& deposit) override;

 private:
  std::shared_ptr<ui::Label> paid_;
  std::shared_ptr<ui::Label> bonus_;
  std::shared_ptr<ui::Label> total_;
  std::shared_ptr<ui::Label> time_;
};
