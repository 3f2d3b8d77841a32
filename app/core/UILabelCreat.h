#pragma once

#include <QColor>
#include <QString>
#include <memory>

namespace gfx {
class Font;
}
namespace ui {
class Label;
}

namespace UILabelCreat {

// A new label with the text, its colour and font.
std::shared_ptr<ui::Label> creat(const QString& text, const QColor& textColor,
                                 const gfx::Font& font);

}  // namespace UILabelCreat
