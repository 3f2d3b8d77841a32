#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

struct QVOrder;

// A trade message, 79 points high: the trader's round avatar, his name, the order's side in the
// rise red (buy) or the fall green, "name(symbol)" of the product beside it and the price at
// the right. A tap on the avatar runs tapBlock (the screen opens the trader's page).
class QVMessageCell : public ui::TableViewCell {
 public:
  QVMessageCell(ui::TableViewCellStyle style, const QString& reuseIdentifier);
  ~QVMessageCell() override;

  void fillCellWithPushModel(const QVOrder& order);
  void setTapBlock(std::function<void()> block) { tapBlock_ = std::move(block); }

  // The price an order shows by its type: a market order (1) "成交价:市价"; a limit order (2)
  // its `price` and a stop order (3; and type 0) its `stop_px`, each at the product's
  // precision; "--" for any other type or a missing price.
  static QString priceText(const QVOrder& order);

  std::shared_ptr<ui::ImageView> headImageView() const { return headImageView_.lock(); }
  std::shared_ptr<ui::Label> userNameLabel() const { return userNameLabel_.lock(); }
  std::shared_ptr<ui::Label> typeNameLabel() const { return typeNameLabel_.lock(); }
  std::shared_ptr<ui::Label> productNameLabel() const { return productNameLabel_.lock(); }
  std::shared_ptr<ui::Label> priceLabel() const { return priceLabel_.lock(); }

 protected:
  void initialize() override;

 private:
  void gotoHomePage();

  std::weak_ptr<ui::ImageView> headImageView_;
  std::weak_ptr<ui::Label> userNameLabel_;
  std::weak_ptr<ui::Label> typeNameLabel_;
  std::weak_ptr<ui::Label> productNameLabel_;
  std::weak_ptr<ui::Label> priceLabel_;
  std::function<void()> tapBlock_;
};
