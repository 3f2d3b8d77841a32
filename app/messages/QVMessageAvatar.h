#pragma once

#include <QString>
#include <memory>
#include <optional>

namespace ui {
class ImageView;
}

// The round avatars of the message rows and the chat's bubbles.
namespace QVMessageAvatar {

// A circle `diameter` points across, clear, clipped to its round corners, with a white border
// of `border` points (0: none).
std::shared_ptr<ui::ImageView> make(double diameter, double border);
// Shows the picture at `address` through the image loader; "thumb.jpg" (the empty head)
// until it arrives, and when there is no address or no picture.
void show(ui::ImageView& view, const std::optional<QString>& address);

}  // namespace QVMessageAvatar
