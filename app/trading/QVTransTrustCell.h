#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class Button;
class ImageView;
class Label;
class TableView;
}  // namespace ui

struct QVOrder;

// The row of a working order on the pending-orders page, 59 points high: the product's name,
// the order-type badge and the quantity on the first line; the side, the time of the last
// change and the price on the second; the status at five sixths of the width with a delete
// button under it while the order can be cancelled (QVOrderRowText has the texts).
//
// - fillCellWithOrder (a null order too) rewrites every text, colour, size and the delete
//   button's visibility; nothing of an earlier order survives but a running blink.
// - The delete button runs delectOrderBlock when one is set. The row never talks to the server.
// - setIsBlink (any value) starts one blink unless one runs: an app-red overlay over the row
//   fades to 0.4 in 1 s and back in 1 s, then goes.
class QVTransTrustCell : public ui::TableViewCell {
 public:
  static inline const QString kReuseIdentifier = QStringLiteral("TransTrustCellID");

  // A free row of the table, or a new one without selection style.
  static std::shared_ptr<QVTransTrustCell> cellWithTableView(ui::TableView& tableView);

  QVTransTrustCell(ui::TableViewCellStyle style, const QString& reuseIdentifier);
  ~QVTransTrustCell() override;

  void fillCellWithOrder(const std::shared_ptr<QVOrder>& order);

  const std::function<void()>& delectOrderBlock() const { return delectOrderBlock_; }
  void setDelectOrderBlock(std::function<void()> block) { delectOrderBlock_ = std::move(block); }
  // The delete button's action.
  void deleteOrder();

  bool isBlink() const { return isBlink_; }
  void setIsBlink(bool blink);
  void showBlink();
  // Whether the blink overlay is up.
  bool isBlinking() const { return blinkView_ != nullptr; }

  const std::shared_ptr<ui::ImageView>& typeImageView() const { return typeImageView_; }
  const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<ui::Label>& tradeTypeLabel() const { return tradeTypeLabel_; }
  const std::shared_ptr<ui::Label>& typeLabel() const { return typeLabel_; }
  const std::shared_ptr<ui::Label>& timeLabel() const { return timeLabel_; }
  const std::shared_ptr<ui::Label>& numberLabel() const { return numberLabel_; }
  const std::shared_ptr<ui::Label>& priceLabel() const { return priceLabel_; }
  const std::shared_ptr<ui::Label>& stateLabel() const { return stateLabel_; }
  const std::shared_ptr<ui::Button>& deleteBtn() const { return deleteBtn_; }
  const std::shared_ptr<ui::View>& blinkView() const { return blinkView_; }

  // Overridden from ui::TableViewCell:
  void layoutSubviews() override;

 protected:
  void initialize() override;
  // Fills what a subclass adds; runs at the end of every fill.
  virtual void fillExtras(const QVOrder* /*order*/) {}
  // Places the status text and the delete button under it.
  virtual void layoutStatusColumn();
  // Whether the blink overlay follows the content's edges (else it keeps the row's bounds of
  // the moment it started).
  virtual bool blinkFollowsContent() const { return false; }

 private:
  void endBlink();

  std::function<void()> delectOrderBlock_;
  bool isBlink_ = false;
  std::shared_ptr<ui::ImageView> typeImageView_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::Label> tradeTypeLabel_;
  std::shared_ptr<ui::Label> typeLabel_;
  std::shared_ptr<ui::Label> timeLabel_;
  std::shared_ptr<ui::Label> numberLabel_;
  std::shared_ptr<ui::Label> priceLabel_;
  std::shared_ptr<ui::Label> stateLabel_;
  std::shared_ptr<ui::Button> deleteBtn_;
  std::shared_ptr<ui::View> blinkView_;
};
