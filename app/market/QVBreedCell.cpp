/*
 * Builds a list row once in initialize() and refills it in place afterwards. fillCellWithBreed()
 * sets the name and the check from a record, while setIsSelect() changes the check and the stored
 * flag without touching the name.
 */
#include "app/market/QVBreedCell.h"

#include "app/core/QVTool.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/constraint.h"

QVBreedCell::QVBreedCell(ui::TableViewCellStyle style, const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}

void QVBreedCell::initialize() {
  ui::TableViewCell::initialize();
  nameLabel_ = ui::View::create<ui::Label>();
  nameLabel_->setBackgroundColor(Qt::transparent);
  contentView()->addSubview(nameLabel_);
  checkView_ = ui::View::create<ui::ImageView>();
  checkView_->setBackgroundColor(Qt::transparent);
  contentView()->addSubview(checkView_);
  checkView_->makeConstraints([](ui::ConstraintMaker& make) {
    make.size().equalTo(QSizeF(30, 30));
    // Negative because the offset counts from the content's right edge towards the inside.
    make.right().equalTo(-15);
    make.centerY().equalTo(0);
  });
}

void QVBreedCell::fillCellWithBreed(const Breed& breed) {
  // The measured size feeds the constraint below, so the label's width follows each name.
  const QSizeF size = QVTool::formatFontSize(*nameLabel_, breed.name, 14);
  // Remade, not added to: a row is filled repeatedly, and a size left from an earlier name would
  // conflict with the new one.
  nameLabel_->remakeConstraints([size](ui::ConstraintMaker& make) {
    make.left().equalTo(15);
    make.centerY().equalTo(0);
    make.size().equalTo(size);
  });
  checkView_->setImage(gfx::Image::named(breed.select ? QStringLiteral("qv_check_selected")
                                                      : QStringLiteral("qv_check_noselect")));
}

void QVBreedCell::setIsSelect(bool select) {
  isSelect_ = select;
  checkView_->setImage(gfx::Image::named(select ? QStringLiteral("qv_check_selected@2x")
                                                : QStringLiteral("qv_check_noselect")));
}
