/*
 * Shows one slip item in a reusable table cell. setItem() stores the item and redraws through
 * settingData(), which clears the cell and then fills it by the item's dynamic type.
 */
#include "app/funds/QVWithdrawalRemitCell.h"

#include "app/funds/QVWithdrawalRemitList.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"

std::shared_ptr<QVWithdrawalRemitCell> QVWithdrawalRemitCell::cellWithTableView(
    ui::TableView& tableView) {
  // The cast also covers an empty queue: a null result falls through to a new cell, and only new
  // cells need the style and fonts set.
  if (auto free = std::dynamic_pointer_cast<QVWithdrawalRemitCell>(
          tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier)))
    return free;
  auto cell =
      ui::View::create<QVWithdrawalRemitCell>(ui::TableViewCellStyle::Value1, kReuseIdentifier);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  cell->textLabel()->setFont(gfx::Font::system(15));
  cell->detailTextLabel()->setFont(gfx::Font::system(15));
  return cell;
}

void QVWithdrawalRemitCell::setItem(std::shared_ptr<QVWithdrawalRemitBaseItem> item) {
  item_ = std::move(item);
  settingData();
}

void QVWithdrawalRemitCell::cleanData() {
  imageView()->setImage(gfx::Image());
  textLabel()->setText(QString());
  detailTextLabel()->setText(QString());
}

void QVWithdrawalRemitCell::settingData() {
  // A reused cell still holds its last row, so a title row could otherwise keep a bank's picture.
  // A null item leaves the cell blank.
  cleanData();
  if (!item_) return;
  if (dynamic_cast<const QVWithdrawalRemitTitleItem*>(item_.get()))
    textLabel()->setText(item_->title);
  // The bank's name doubles as the image name.
  if (const auto* icon = dynamic_cast<const QVWithdrawalRemitIconItem*>(item_.get())) {
    imageView()->setImage(gfx::Image::named(icon->icon));
    textLabel()->setText(icon->icon);
  }
  detailTextLabel()->setText(item_->content);
  setNeedsLayout();
}
