/*
 * Makes currency unit labels through one helper, which sets text and font before sizing because
 * sizeToFit measures what the label holds at that moment. The spaces in the texts count towards
 * the width.
 */
#include "app/core/widgets/UILabelDollar.h"

#include <QString>

#include "platform/graphics/font.h"
#include "platform/ui/controls/label.h"

namespace UILabelDollar {

namespace {

std::shared_ptr<ui::Label> unitLabel(const QString& text) {
  auto label = ui::View::create<ui::Label>();
  label->setText(text);
  label->setFont(gfx::Font::system(12));
  label->sizeToFit();
  return label;
}

}  // namespace

std::shared_ptr<ui::Label> creatDollarLabel() {
  return unitLabel(QStringLiteral(" 美元  "));
}

std::shared_ptr<ui::Label> creatRMBLabel() {
  return unitLabel(QStringLiteral(" 人民币  "));
}

}  // namespace UILabelDollar
