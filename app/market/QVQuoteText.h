#pragma once

#include <QColor>
#include <QString>
#include <optional>

struct QVProduct;

// The texts of a quote, as every quote row shows them. Prices stay in double throughout.
namespace QVQuoteText {

// A number as its plain description: whole numbers without a fraction, others in the shortest
// text that reads back as the same double.
QString plainNumber(double value);

// The last price: "NA" without one; with a precision above 0, that many decimals (QVTool's
// price text); otherwise the number's plain description.
QString priceText(const QVProduct& product);

struct Change {
  QString text;
  QColor color;
};
// The day's change in percent, rounded to two decimals: "+1.25%" in the rise colour above 0,
// "-0.80%" or "0.00%" in the fall colour otherwise, "NA" in black without a change.
Change changeText(const QVProduct& product);

}  // namespace QVQuoteText
