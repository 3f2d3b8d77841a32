#pragma once

#include <QColor>
#include <QString>
#include <memory>

namespace ui {
class Label;
class View;
}  // namespace ui

// Small helpers of the trading views, whose labels are as large as their texts.
namespace QVTradingLabels {

// A new label with a clear background, added to `parent`.
std::shared_ptr<ui::Label> add(ui::View& parent, const QColor& color);
// Sets the text in the system font (bold when asked) of `fontSize` and sizes the label to it,
// keeping its origin.
void fit(ui::Label& label, const QString& text, double fontSize, bool bold = false);

}  // namespace QVTradingLabels
