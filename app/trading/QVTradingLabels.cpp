#include "app/trading/QVTradingLabels.h"

#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/ui/controls/label.h"

namespace QVTradingLabels {

std::shared_ptr<ui::Label> add(ui::View& parent, const QColor& color) {
  auto label = ui::View::create<ui::Label>();
  label->setBackgroundColor(Qt::transparent);
  label->setTextColor(color);
  parent.addSubview(label);
  return label;
}

void fit(ui::Label& label, const QString& text, double fontSize, bool bold) {
  // A row refilled with the same text keeps its size: measuring is the costly part of a fill.
  if (label.text() == text && label.font().pointSize() == fontSize &&
      label.font().isBold() == bold && !label.frame().isEmpty())
    return;
  const QSizeF size = bold ? QVTool::formatBoldFontSize(label, text, fontSize)
                           : QVTool::formatFontSize(label, text, fontSize);
  label.setFrame(QRectF(label.frame().topLeft(), size));
}

}  // namespace QVTradingLabels
