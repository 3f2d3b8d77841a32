/*
 * Adds an icon and a caption to a button as two subviews and leaves their placement to
 * constraints, so both follow the button when it is resized. Each view joins the button before its
 * constraints are made, because those constraints refer to the button.
 */
#include "app/core/widgets/UIButtonQVCustom.h"

#include "app/core/QVTool.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/constraint.h"

namespace UIButtonQVCustom {

void customWithText(ui::Button& button, const QString& text, const QString& imageName) {
  auto icon = ui::View::create<ui::ImageView>();
  icon->setBackgroundColor(Qt::transparent);
  icon->setImage(gfx::Image::named(imageName));
  button.addSubview(icon);
  icon->makeConstraints([&](ui::ConstraintMaker& make) {
    make.size().equalTo(QSizeF(26, 26));
    make.centerX().equalTo(button).offset(-46);
    make.centerY().equalTo(button);
  });

  auto label = ui::View::create<ui::Label>();
  label->setTextColor(Qt::white);
  label->setBackgroundColor(Qt::transparent);
  // The size measured here becomes a fixed constraint, so a longer text set on the label later
  // would not widen it.
  const QSizeF textSize = QVTool::formatFontSize(*label, text, 16);
  button.addSubview(label);
  label->makeConstraints([&](ui::ConstraintMaker& make) {
    make.size().equalTo(textSize);
    make.centerX().equalTo(button).offset(10);
    make.centerY().equalTo(button);
  });
}

}  // namespace UIButtonQVCustom
