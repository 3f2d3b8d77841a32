#pragma once

#include <QString>
#include <memory>
#include <optional>

namespace ui {
class ImageView;
class View;
}  // namespace ui

// The avatar of the followee and fan rows: 50 × 50, round with a white 1-point ring, 16 from
// the row's left, in the middle of its height; "thumb.jpg" until the picture arrives, and again
// when none comes.
namespace QVFriendAvatar {

std::shared_ptr<ui::ImageView> add(ui::View& content);
void show(ui::ImageView& avatar, const std::optional<QString>& address);

}  // namespace QVFriendAvatar
