/*
 * Draws the rows of the area picker's two tables as a name with a check icon beside it. A record
 * passed to setProvince or setCity goes through showArea, which sets text, colour and check and
 * asks for a new layout; layoutSubviews then places the label and puts the check against its right
 * edge. A dequeued cell may still show its former record, so one has to be set after every
 * dequeue.
 */
#include "app/profile/QVEditAreaCells.h"

#include "app/api/QVProvince.h"
#include "app/core/QVTool.h"
#include "app/core/ScreenScale.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"

namespace {

// Takes a free cell from the table's pool under the class's own identifier. The cast gives null
// for an empty pool or a cell of another class, and either way a new cell is made.
template <class Cell>
std::shared_ptr<Cell> dequeue(ui::TableView& tableView) {
  if (auto free = std::dynamic_pointer_cast<Cell>(
          tableView.dequeueReusableCellWithIdentifier(Cell::kIdentifier)))
    return free;
  return ui::View::create<Cell>(ui::TableViewCellStyle::Default, Cell::kIdentifier);
}

}  // namespace

QVEditAreaCell::QVEditAreaCell(ui::TableViewCellStyle style, const QString& reuseIdentifier,
                               bool scaledInsets)
    : ui::TableViewCell(style, reuseIdentifier), scaledInsets_(scaledInsets) {}

QVEditAreaCell::~QVEditAreaCell() = default;

// The content view keeps the label and the icon alive, as the members are weak. Both members must
// be set before showArea runs at the end, because it uses them without a null check.
void QVEditAreaCell::initialize() {
  ui::TableViewCell::initialize();
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  auto label = View::create<ui::Label>();
  label->setFont(gfx::Font::system(scaleByScreenWidth(15)));
  contentView()->addSubview(label);
  areaLabel_ = label;
  auto check = View::create<ui::ImageView>();
  check->setImage(gfx::Image::named(QStringLiteral("edit_ico_sel")));
  contentView()->addSubview(check);
  checkIcon_ = check;
  showArea(QString(), false);
}

void QVEditAreaCell::showArea(const QString& title, bool marked) {
  const auto label = areaLabel();
  label->setText(title);
  label->setTextColor(marked ? QVTool::redColor()
                             : QVTool::colorWithHexString(QStringLiteral("#333333")));
  checkIcon()->setHidden(!marked);
  // The check's position depends on the width of the title, so new text needs a new layout pass.
  setNeedsLayout();
}

void QVEditAreaCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double left = scaledInsets_ ? scaleByScreenWidth(21) : 21;
  const double gap = scaledInsets_ ? scaleByScreenWidth(11) : 11;
  const QRectF bounds = contentView()->bounds();
  const auto label = areaLabel();
  const QSizeF size = label->sizeThatFits(bounds.size());
  // With plain insets, a row 48 high and a label of 30 by 18, the label sits at (21, 15) and the
  // check starts at 21 + 30 + 11 = 62.
  label->setFrame(QRectF(left, (bounds.height() - size.height()) / 2, size.width(), size.height()));
  const auto check = checkIcon();
  const QSizeF icon = check->image().isNull() ? QSizeF() : check->image().size();
  check->setFrame(QRectF(label->frame().right() + gap, (bounds.height() - icon.height()) / 2,
                         icon.width(), icon.height()));
}

// --- QVEditProvinceCell

std::shared_ptr<QVEditProvinceCell> QVEditProvinceCell::cellWithTableView(
    ui::TableView& tableView) {
  return dequeue<QVEditProvinceCell>(tableView);
}

QVEditProvinceCell::QVEditProvinceCell(ui::TableViewCellStyle style, const QString& reuseIdentifier)
    : QVEditAreaCell(style, reuseIdentifier, true) {}

// The mark is read once, here: a later change of `selected` shows only when the record is set
// again, which is why the tables are reloaded after a tap. Null blanks the row.
void QVEditProvinceCell::setProvince(std::shared_ptr<QVProvince> province) {
  province_ = std::move(province);
  showArea(province_ ? province_->title.value_or(QString()) : QString(),
           province_ && province_->selected);
}

// --- QVEditCityCell

std::shared_ptr<QVEditCityCell> QVEditCityCell::cellWithTableView(ui::TableView& tableView) {
  return dequeue<QVEditCityCell>(tableView);
}

QVEditCityCell::QVEditCityCell(ui::TableViewCellStyle style, const QString& reuseIdentifier)
    : QVEditAreaCell(style, reuseIdentifier, false) {}

void QVEditCityCell::setCity(std::shared_ptr<QVCity> city) {
  city_ = std::move(city);
  showArea(city_ ? city_->title.value_or(QString()) : QString(), city_ && city_->selected);
}
