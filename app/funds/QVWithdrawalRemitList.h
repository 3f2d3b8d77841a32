#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

struct QVWithdraw;

// A row of the withdrawal slip: a title and its content.
class QVWithdrawalRemitBaseItem {
 public:
  virtual ~QVWithdrawalRemitBaseItem() = default;
  template <class Item>
  static std::shared_ptr<Item> itemWithTitle(const QString& title, const QString& content) {
    auto item = std::make_shared<Item>();
    item->title = title;
    item->content = content;
    return item;
  }

  QString title;
  QString content;
};

// A row showing its title at the left and its content at the right.
class QVWithdrawalRemitTitleItem : public QVWithdrawalRemitBaseItem {};

// The card row: the bank's name as picture and text, the card number at the right.
class QVWithdrawalRemitIconItem : public QVWithdrawalRemitBaseItem {
 public:
  static std::shared_ptr<QVWithdrawalRemitIconItem> itemWithIcon(const QString& icon,
                                                                 const QString& content);
  QString icon;
};

// What the withdrawal slip lists, in this order:
// - the card: the first bank of `payment_types` whose code reads as the withdrawal's
//   `payment_type`, with the card number (no row without a type, a number or a match);
// - "金额" "<amount>美元", "汇率" "<rate>人民币/美元" (numbers in their plain form), when present;
// - "手续费" "<fee>美元", only for a fee above 0;
// and always the note "我们将会在1-3个工作日内将款项转入您的账户,请耐心等待。".
class QVWithdrawalRemitList {
 public:
  static std::shared_ptr<QVWithdrawalRemitList> listWith(
      const QVWithdraw& withdraw, const std::vector<QStringList>& payment_types);

  QString remit_string;
  std::vector<std::shared_ptr<QVWithdrawalRemitBaseItem>> items;
};
