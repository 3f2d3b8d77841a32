/*
 * Shows one bonus task in a table row that may be recycled. A cell comes from cellWithTableView,
 * setItem then writes the texts and the indicator, and layoutSubviews places the amount by its
 * measured width. A new text therefore needs a new layout pass.
 */
#include "app/rewards/QVTaskCell.h"

#include "app/core/FixedDecimals.h"
#include "app/rewards/QVTaskData.h"
#include "platform/graphics/attributed_string.h"
#include "platform/graphics/font.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controls/label.h"

namespace {

constexpr double kFontSize = 15;
constexpr double kKern = 2;

}  // namespace

std::shared_ptr<QVTaskCell> QVTaskCell::cellWithTableView(ui::TableView& tableView) {
  // The cast also fails on null, so an empty reuse queue and a cell of another class both lead to
  // a new cell.
  if (auto free = std::dynamic_pointer_cast<QVTaskCell>(
          tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier)))
    return free;
  return ui::View::create<QVTaskCell>(ui::TableViewCellStyle::Default, kReuseIdentifier);
}

QString QVTaskCell::amountText(double amount) {
  // An amount of 20 gives "$ 20".
  return QStringLiteral("$ ") + formatFixed(amount, 0);
}

QVTaskCell::QVTaskCell(ui::TableViewCellStyle style, const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}

QVTaskCell::~QVTaskCell() = default;

void QVTaskCell::initialize() {
  ui::TableViewCell::initialize();
  textLabel()->setFont(gfx::Font::system(kFontSize));
  amountLabel_ = ui::View::create<ui::Label>();
  amountLabel_->setTextAlignment(gfx::TextAlignment::Right);
  addSubview(amountLabel_);
}

void QVTaskCell::setItem(std::shared_ptr<QVTaskBaseItem> item) {
  item_ = std::move(item);
  // A null item is stored, but the texts and the indicator stay as they were.
  if (!item_) return;
  textLabel()->setText(item_->name);
  gfx::TextAttributes attributes;
  attributes.font = gfx::Font::system(kFontSize);
  attributes.foregroundColor = QColor(151, 151, 151);
  attributes.kern = kKern;
  amountLabel_->setAttributedText(gfx::AttributedString(amountText(item_->amount), attributes));
  const bool unfinished = dynamic_cast<QVTaskUnfinishedItem*>(item_.get()) != nullptr;
  // Set in both cases, because a recycled cell may still carry the indicator of its former row.
  setAccessoryType(unfinished ? ui::TableViewCellAccessoryType::DisclosureIndicator
                              : ui::TableViewCellAccessoryType::None);
  setNeedsLayout();
}

void QVTaskCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // As high as the cell, its right edge 32 in from the cell's.
  const QRectF area = bounds();
  const double width = amountLabel_->sizeThatFits(area.size()).width();
  // In a cell 320 wide, an amount 40 wide starts at 320 − 32 − 40 = 248 and ends at 288.
  amountLabel_->setFrame(QRectF(area.width() - kAmountRightInset - width, 0, width, area.height()));
}
