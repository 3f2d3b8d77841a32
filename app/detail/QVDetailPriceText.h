#pragma once

#include <QColor>
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>

namespace ui {
class Label;
}

// The price texts and labels of the product screen's header, and the change they show.
namespace QVDetailPriceText {

// A price with the product's decimals: "--" without a value; with a precision above 0, that
// many decimals (computed in double); with none, 0 or a negative one, the number's plain
// description.
QString priceText(const std::optional<double>& value, const std::optional<int>& precision);

// Whether `precision` asks for decimals at all (present and above 0).
bool hasDecimals(const std::optional<int>& precision);

// How far `price` lies from `prevClose`, in percent of it; none without both, or with a
// previous close of 0 (nothing to divide by).
std::optional<double> changeInPercent(const std::optional<double>& price,
                                      const std::optional<double>& prevClose);

// A header label: "--" in the system font of `fontSize`, in `color`.
std::shared_ptr<ui::Label> makeLabel(double fontSize, const QColor& color);
// The size a one-line header label takes for its text, from the font's advances: a tick changes
// these texts many times a second, and a full text layout for each would cost more than the
// rest of the tick. One point of slack keeps the last glyph clear of the edge.
QSizeF textSize(const ui::Label& label);
// Gives the label the text and the colour, touching neither when it has it already, so an
// unchanged label is not drawn again.
void show(ui::Label& label, const QString& text, const QColor& color);

}  // namespace QVDetailPriceText
