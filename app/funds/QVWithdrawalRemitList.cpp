/*
 * Turns a withdrawal into the slip's rows. listWith() appends an item for each value that is
 * present, so the order of its blocks is the order of the rows, and an empty withdrawal yields the
 * note alone.
 */
#include "app/funds/QVWithdrawalRemitList.h"

#include "app/api/QVWithdraw.h"
#include "app/market/QVQuoteText.h"

std::shared_ptr<QVWithdrawalRemitIconItem> QVWithdrawalRemitIconItem::itemWithIcon(
    const QString& icon, const QString& content) {
  // The title stays empty; the row's left text comes from `icon`.
  auto item = itemWithTitle<QVWithdrawalRemitIconItem>(QString(), content);
  item->icon = icon;
  return item;
}

std::shared_ptr<QVWithdrawalRemitList> QVWithdrawalRemitList::listWith(
    const QVWithdraw& withdraw, const std::vector<QStringList>& payment_types) {
  auto list = std::make_shared<QVWithdrawalRemitList>();
  list->remit_string = QStringLiteral("我们将会在1-3个工作日内将款项转入您的账户,请耐心等待。");
  if (withdraw.payment_type && withdraw.no && !payment_types.empty()) {
    const QString code = QString::number(*withdraw.payment_type);
    for (const QStringList& bank : payment_types) {
      // Codes are compared as text: type 3 becomes "3" and matches {name, "3"} but not {name,
      // "03"}. The size check keeps at(1) in range for short entries.
      if (bank.size() > 1 && bank.at(1) == code) {
        list->items.push_back(QVWithdrawalRemitIconItem::itemWithIcon(bank.at(0), *withdraw.no));
        break;
      }
    }
  }
  if (withdraw.amount)
    list->items.push_back(QVWithdrawalRemitBaseItem::itemWithTitle<QVWithdrawalRemitTitleItem>(
        QStringLiteral("金额"),
        QVQuoteText::plainNumber(*withdraw.amount) + QStringLiteral("美元")));
  if (withdraw.usd_rate)
    list->items.push_back(QVWithdrawalRemitBaseItem::itemWithTitle<QVWithdrawalRemitTitleItem>(
        QStringLiteral("汇率"),
        QVQuoteText::plainNumber(*withdraw.usd_rate) + QStringLiteral("人民币/美元")));
  // A fee of 0 is treated like a missing one.
  if (withdraw.fee && *withdraw.fee > 0)
    list->items.push_back(QVWithdrawalRemitBaseItem::itemWithTitle<QVWithdrawalRemitTitleItem>(
        QStringLiteral("手续费"),
        QVQuoteText::plainNumber(*withdraw.fee) + QStringLiteral("美元")));
  return list;
}
