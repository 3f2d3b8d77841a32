#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

#include "platform/graphics/image.h"

struct QVBannerOption;

// One picture of the banner carousel and the target it stands for. The carousel reads only
// the picture (`itemUrl`, `placeholderImage`, `isLocal()`); the rest rides along for its
// delegate, which turns a tapped item back into a banner.
struct HVWheelImageItem {
  std::optional<qint64> itemId;
  std::optional<QString> itemUrl;
  // Shown until the picture has loaded, and for good when loading fails.
  gfx::Image placeholderImage;
  std::optional<QString> title;
  std::optional<QString> type;
  std::optional<QString> link;
  std::optional<QString> push_key;
  // Shared with the banner it came from, not copied.
  std::shared_ptr<QVBannerOption> option;
  // The item shows its placeholder and loads nothing.
  bool local = false;

  bool isLocal() const { return local; }

  static std::shared_ptr<HVWheelImageItem> itemWithID(
      std::optional<qint64> itemId, std::optional<QString> url, gfx::Image placeholderImage,
      std::optional<QString> title, std::optional<QString> type, std::optional<QString> link,
      std::optional<QString> push_key, std::shared_ptr<QVBannerOption> option);
};
