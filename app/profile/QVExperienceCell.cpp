/*
 * Shows a name with a radio mark. fillCellWithName measures the name and sets the mark, and
 * layoutSubviews later places both from the stored size.
 */
#include "app/profile/QVExperienceCell.h"

#include "app/core/QVTool.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"

QVExperienceCell::QVExperienceCell(ui::TableViewCellStyle style, const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}

QVExperienceCell::~QVExperienceCell() = default;

void QVExperienceCell::initialize() {
  ui::TableViewCell::initialize();
  auto name = View::create<ui::Label>();
  name->setBackgroundColor(Qt::transparent);
  contentView()->addSubview(name);
  nameLabel_ = name;
  auto radio = View::create<ui::ImageView>();
  radio->setBackgroundColor(Qt::transparent);
  contentView()->addSubview(radio);
  radioView_ = radio;
  // Runs after radioView_ is assigned, because setIsSelect uses the image view without a null
  // check.
  setIsSelect(false);
}

void QVExperienceCell::fillCellWithName(const QString& name, bool select) {
  nameSize_ = QVTool::formatFontSize(*nameLabel(), name, 14);
  setIsSelect(select);
  // The label's frame depends on the size just measured, so a new name needs a new layout pass.
  setNeedsLayout();
}

void QVExperienceCell::setIsSelect(bool select) {
  isSelect_ = select;
  radioView()->setImage(gfx::Image::named(select ? QStringLiteral("qv_radio_selected")
                                                 : QStringLiteral("qv_radio_noselected")));
}

void QVExperienceCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF bounds = contentView()->bounds();
  nameLabel()->setFrame(QRectF(15, (bounds.height() - nameSize_.height()) / 2, nameSize_.width(),
                               nameSize_.height()));
  // In a content view 320 wide and 44 high the mark starts at x = 320 - 15 - 30 = 275 and y = 7.
  radioView()->setFrame(QRectF(bounds.right() - 15 - 30, (bounds.height() - 30) / 2, 30, 30));
}
