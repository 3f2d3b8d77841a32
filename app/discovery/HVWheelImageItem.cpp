/*
 * Packs the values of one banner into a shared item without checking them, so absent values stay
 * absent.
 */
#include "app/discovery/HVWheelImageItem.h"

#include <utility>

std::shared_ptr<HVWheelImageItem> HVWheelImageItem::itemWithID(
    std::optional<qint64> itemId, std::optional<QString> url, gfx::Image placeholderImage,
    std::optional<QString> title, std::optional<QString> type, std::optional<QString> link,
    std::optional<QString> push_key, std::shared_ptr<QVBannerOption> option) {
  // The local flag is not a parameter and stays false, so an item made here counts as remote
  // unless the caller sets it afterwards.
  auto item = std::make_shared<HVWheelImageItem>();
  item->itemId = itemId;
  item->itemUrl = std::move(url);
  item->placeholderImage = std::move(placeholderImage);
  item->title = std::move(title);
  item->type = std::move(type);
  item->link = std::move(link);
  item->push_key = std::move(push_key);
  item->option = std::move(option);
  return item;
}
