/*
 * Turns optional prices into header text and measures and updates the labels that show it. The
 * functions keep no state of their own, and a missing number stays visible as "--" or an empty
 * optional instead of passing for zero.
 */
#include "app/detail/QVDetailPriceText.h"

#include <QFontMetricsF>
#include <cmath>

#include "app/core/QVTool.h"
#include "app/market/QVQuoteText.h"
#include "platform/graphics/font.h"
#include "platform/ui/controls/label.h"

namespace QVDetailPriceText {

bool hasDecimals(const std::optional<int>& precision) {
  return precision && *precision > 0;
}

std::optional<double> changeInPercent(const std::optional<double>& price,
                                      const std::optional<double>& prevClose) {
  // Presence is tested before the values are read, and the zero test keeps the division below
  // defined.
  if (!price || !prevClose || *prevClose == 0) return std::nullopt;
  // The sign follows the move: 95 against a close of 100 gives -5, and 105 gives 5.
  return (*price - *prevClose) / *prevClose * 100;
}

QString priceText(const std::optional<double>& value, const std::optional<int>& precision) {
  if (!value) return QStringLiteral("--");
  if (hasDecimals(precision)) return QVTool::getRoundFloat(*value, *precision);
  return QVQuoteText::plainNumber(*value);
}

std::shared_ptr<ui::Label> makeLabel(double fontSize, const QColor& color) {
  auto label = ui::View::create<ui::Label>();
  label->setText(QStringLiteral("--"));
  label->setFont(gfx::Font::system(fontSize));
  label->setTextColor(color);
  return label;
}

QSizeF textSize(const ui::Label& label) {
  const gfx::Font font = label.font();
  const double advance = QFontMetricsF(font.qfont()).horizontalAdvance(label.text());
  // Rounding up keeps fractions from clipping the text: an advance of 40.2 gives a width of 42.
  return QSizeF(std::ceil(advance) + 1, std::ceil(font.lineHeight()));
}

void show(ui::Label& label, const QString& text, const QColor& color) {
  if (label.text() != text) label.setText(text);
  if (label.textColor() != color) label.setTextColor(color);
}

}  // namespace QVDetailPriceText
