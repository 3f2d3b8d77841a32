/*
 * Fills three payment cards with rows in two steps. initialize() adds the rows, with the values
 * that come from the settings already in place, and keeps the labels that depend on a deposit;
 * fill() then writes the deposit's values into those labels, so it needs initialize() to have run.
 * The copy actions read the settings or the current deposit again instead of the label text.
 */
#include "app/funds/QVAccountCards.h"

#include "app/api/QVDeposit.h"
#include "app/core/FixedDecimals.h"
#include "app/core/QVBind.h"
#include "app/funds/QVFundsActions.h"
#include "app/funds/QVFundsSettings.h"
#include "app/funds/QVFundsTime.h"
#include "platform/runtime/settings.h"
#include "platform/ui/controls/label.h"

namespace {

// "%.0lf人民币/%.2lf美元", in double precision.
QString remittanceAmount(const QVDeposit& deposit) {
  // A missing figure counts as 0. 700 yuan and 100 dollars give "700人民币/100.00美元".
  return formatFixed(deposit.rmb_amount.value_or(0), 0) + QStringLiteral("人民币/") +
         formatFixed(deposit.amount.value_or(0), 2) + QStringLiteral("美元");
}

// "%.0lf¥/%.2lf$".
QString paymentAmount(double yuan, double dollars) {
  return formatFixed(yuan, 0) + QStringLiteral("¥/") + formatFixed(dollars, 2) +
         QStringLiteral("$");
}

// The account number as shown: groups of four digits.
QString grouped(const QString& digits) {
  QString text;
  for (int i = 0; i < digits.size(); ++i) {
    // The space goes before every fourth digit except the first, so none leads or trails:
    // "1234567890" becomes "1234 5678 90".
    if (i > 0 && i % 4 == 0) text += QLatin1Char(' ');
    text += digits.at(i);
  }
  return text;
}

}  // namespace

void QVBankAccountView::initialize() {
  QVOrderCardView::initialize();
  const rt::RemittanceAccount& account = QVFundsSettings::remittance();
  addRow(QStringLiteral("收款银行"), account.bankName);
  // The order of the addRow() calls fixes the row numbers: this is row 1 and the remark below is
  // row 4, which numButton() and remarkButton() in the header rely on.
  addRow(QStringLiteral("收款账号"), grouped(account.accountNumber),
         QVBind::block(this, &QVBankAccountView::copyID));
  addRow(QStringLiteral("开户姓名"), account.accountName);
  addRow(QStringLiteral("开户支行"), account.branch);
  remark_ = addRow(QStringLiteral("转账备注"), QString(),
                   QVBind::block(this, &QVBankAccountView::copyRemark));
  num_ = addRow(QStringLiteral("汇款金额"));
}

void QVBankAccountView::fill(const QVDeposit& deposit) {
  remark_->setText(deposit.account_number.value_or(QString()));
  num_->setText(remittanceAmount(deposit));
}

void QVBankAccountView::copyID() {
  // Copies the number from the settings, without the spaces that grouped() puts in the label.
  QVFundsActions::copyText(QVFundsSettings::remittance().accountNumber);
}

void QVBankAccountView::copyRemark() {
  // Before a deposit is set, or when it has no account number, the copied text is empty.
  QVFundsActions::copyText(deposit() ? deposit()->account_number.value_or(QString()) : QString());
}

void QVAlipayAccountView::initialize() {
  QVOrderCardView::initialize();
  const rt::RemittanceAccount& account = QVFundsSettings::remittance();
  payName_ = addRow(QStringLiteral("收款人"), account.accountName);
  // Row 1, with the remark as row 2; the header's button getters use these numbers.
  account_ = addRow(QStringLiteral("支付宝账号"), account.alipayAccount,
                    QVBind::block(this, &QVAlipayAccountView::copyAccountName));
  remark_ = addRow(QStringLiteral("转账备注"), QString(),
                   QVBind::block(this, &QVAlipayAccountView::copyRemarkInfor));
  num_ = addRow(QStringLiteral("汇款金额"));
}

void QVAlipayAccountView::fill(const QVDeposit& deposit) {
  remark_->setText(deposit.account_number.value_or(QString()));
  num_->setText(remittanceAmount(deposit));
}

void QVAlipayAccountView::copyAccountName() {
  QVFundsActions::copyText(QVFundsSettings::remittance().alipayAccount);
}

void QVAlipayAccountView::copyRemarkInfor() {
  QVFundsActions::copyText(deposit() ? deposit()->account_number.value_or(QString()) : QString());
}

void QVUnionPayAccountView::initialize() {
  QVOrderCardView::initialize();
  paid_ = addRow(QStringLiteral("支付金额"));
  bonus_ = addRow(QStringLiteral("赠送金额"));
  total_ = addRow(QStringLiteral("到账金额"));
  time_ = addRow(QStringLiteral("下单时间"));
}

void QVUnionPayAccountView::fill(const QVDeposit& deposit) {
  const double yuan = deposit.rmb_amount.value_or(0);
  const double dollars = deposit.amount.value_or(0);
  const double bonus = deposit.bonus.value_or(0);
  // The bonus is held in dollars, so its yuan side is worked out from the deposit's rate. With 700
  // yuan, 100 dollars, a bonus of 10 and a rate of 7, the rows read "700¥/100.00$", "70¥/10.00$"
  // and "770¥/110.00$". A missing rate makes the bonus 0 yuan while its dollars still show.
  const double bonusYuan = bonus * deposit.usd_rate.value_or(0);
  paid_->setText(paymentAmount(yuan, dollars));
  bonus_->setText(paymentAmount(bonusYuan, bonus));
  total_->setText(paymentAmount(bonusYuan + yuan, bonus + dollars));
  time_->setText(QVFundsTime::localText(deposit.created_at));
}
