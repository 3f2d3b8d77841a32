#include "app/trading/QVTradingLabels.h"

#include "app/core/QVTool.h"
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
  const QSizeF size = bold ? QVTool::formatBoldFontSize(label, text, fontSize)
                           : QVTool::formatFontSize(label, text, fontSize);
  label.setFrame(QRectF(label.frame().topLeft(), size));
}

}  // namespace QVTradingLabels
