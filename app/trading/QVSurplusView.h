#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/text/text_field.h"
#include "platform/ui/views/view.h"

// The editor of one stop order of a holding on the stop-order screen: the trigger price
// ("自定价"), the distance from the average price in percent and the profit or loss amount at
// that price, side by side. Typing in one field rewrites the other two ("%.5f"); the editor
// filters nothing and reads a text by its leading number (0 without one).
//
// With avg the average price, n the signed count (negative: short) and the sign s = +1 for a
// stop-profit of a long or a stop-loss of a short, −1 for the other two, all in double:
//   price P typed:     percent = s(P − avg) ÷ avg × 100 (left empty when avg is 0),
//                      amount = s(P − avg) × |n|;
//   percent p typed:   P = avg × (1 + s·p ÷ 100), then the amount from the written price;
//   amount A typed:    P = avg + s·A ÷ |n|, then the percent from the written price.
// With n = 0 nothing is converted. Emptying a field empties all three and the stored price
// text. After every other edit the price field's text is stored (stopSurpusPrice for kind 0,
// stopLossPrice for kind 1) and a stop-loss editor runs changeBlock; it runs it too when one of
// its fields begins editing.
//
// setNum(n') stores the count and, when all three fields hold text, recomputes the amount for
// the price shown, as a price edit does.
class QVSurplusView : public ui::View, public ui::TextFieldDelegate {
 public:
  enum Kind { kStopProfit = 0, kStopLoss = 1 };

  QVSurplusView(int cancelledType, QString currencySignStr);
  ~QVSurplusView() override;

  int cancelledType() const { return cancelledType_; }
  const QString& currencySignStr() const { return currencySignStr_; }
  double averPrice() const { return averPrice_; }
  void setAverPrice(double price) { averPrice_ = price; }
  qint64 num() const { return num_; }
  void setNum(qint64 num);
  const std::function<void()>& changeBlock() const { return changeBlock_; }
  void setChangeBlock(std::function<void()> block) { changeBlock_ = std::move(block); }
  const std::optional<QString>& stopSurpusPrice() const { return stopSurpusPrice_; }
  const std::optional<QString>& stopLossPrice() const { return stopLossPrice_; }

  const std::shared_ptr<ui::TextField>& sinceTextField() const { return sinceTextField_; }
  const std::shared_ptr<ui::TextField>& percentageTextField() const { return percentageTextField_; }
  const std::shared_ptr<ui::TextField>& amountTextField() const { return amountTextField_; }

  // Empties the three fields and the stored price text, as emptying a field does.
  void clear();

  // Recomputes after `field` changed (the three fields' own action).
  void numChange(ui::Control& field);

  // The leading number of `text` (0 without one).
  static double leadingNumber(const QString& text);

  // Overridden from ui::View:
  void layoutSubviews() override;
  // Overridden from ui::TextFieldDelegate:
  void textFieldDidBeginEditing(ui::TextField& field) override;

 protected:
  void initialize() override;

 private:
  std::shared_ptr<ui::TextField> makeField(const QString& placeholder, const QString& unit);
  // The sign of the conversions; 0 while the count is 0.
  double sign() const;
  void writePercentFor(double price);
  void writeAmountFor(double price);
  void storePrice(const QString& text);

  int cancelledType_;
  QString currencySignStr_;
  double averPrice_ = 0;
  qint64 num_ = 0;
  std::function<void()> changeBlock_;
  std::optional<QString> stopSurpusPrice_;
  std::optional<QString> stopLossPrice_;
  std::shared_ptr<ui::TextField> sinceTextField_;
  std::shared_ptr<ui::TextField> percentageTextField_;
  std::shared_ptr<ui::TextField> amountTextField_;
};
