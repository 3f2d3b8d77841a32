#pragma once

#include <QString>
#include <optional>

#include "platform/graphics/image.h"

namespace ui {

// The general pasteboard: the desktop's clipboard. Setting a text or an image replaces what it
// held. Main thread only.
class Pasteboard {
 public:
  static Pasteboard& general();

  // The text on the pasteboard; empty when it holds none.
  std::optional<QString> string() const;
  void setString(const QString& text);
  // The image on the pasteboard; null when it holds none.
  gfx::Image image() const;
  void setImage(const gfx::Image& image);

 private:
  Pasteboard() = default;
};

}  // namespace ui
