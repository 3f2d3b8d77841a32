/*
 * Shows one holding as a header row. A row is taken from the table or created, then filled, and
 * the fill sizes the labels to their texts and forces a layout at once. Layout only moves the
 * labels and keeps the sizes the fill gave them, so text changes belong in the fill.
 */
#include "app/trading/QVTransDetailCell.h"

#include "app/api/QVPositions.h"
#include "app/core/QVTool.h"
#include "app/trading/QVHoldingFigures.h"
#include "app/trading/QVTradingLabels.h"
#include "platform/graphics/image.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"

std::shared_ptr<QVTransDetailCell> QVTransDetailCell::cellWithTableView(ui::TableView& tableView) {
  // The cast gives null both when no row is free and when the free one is of another class; either
  // way a new row is made below.
  if (auto free = std::dynamic_pointer_cast<QVTransDetailCell>(
          tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier)))
    return free;
  auto cell =
      ui::View::create<QVTransDetailCell>(ui::TableViewCellStyle::Default, kReuseIdentifier);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  return cell;
}

QVTransDetailCell::QVTransDetailCell(ui::TableViewCellStyle style, const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}

QVTransDetailCell::~QVTransDetailCell() = default;

void QVTransDetailCell::initialize() {
  ui::TableViewCell::initialize();
  ui::View& content = *contentView();
  typeImageView_ = ui::View::create<ui::ImageView>();
  typeImageView_->setBackgroundColor(Qt::transparent);
  content.addSubview(typeImageView_);
  const QColor grey = QVTool::colorWithHexString(QStringLiteral("#666666"));
  nameLabel_ = QVTradingLabels::add(content, QVTool::colorWithHexString(QStringLiteral("#333333")));
  codeLabel_ = QVTradingLabels::add(content, grey);
  currentPriceLabel_ = QVTradingLabels::add(content, QVTool::redColor());
  currentPriceLabel_->setTextAlignment(gfx::TextAlignment::Center);
  hintLabel_ = QVTradingLabels::add(content, grey);
  // This text does not depend on the holding, so it is measured once here and not at each fill.
  QVTradingLabels::fit(*hintLabel_, QStringLiteral("最新价"), 12.5);
}

void QVTransDetailCell::fillCellWithQvHolds(const std::shared_ptr<QVHolds>& hold) {
  // An empty holding stands in for null, so the lines below need no null checks and a reused row
  // loses the values of the holding it showed before. It is static because the reference to it
  // must outlive the expression.
  static const QVHolds kNone;
  const QVHolds& shown = hold ? *hold : kNone;
  // The side has two states only: whatever isLong() does not accept gets the short icon.
  showsShort_ = !QVHoldingFigures::isLong(shown);
  typeImageView_->setImage(gfx::Image::named(showsShort_ ? QStringLiteral("qv_rec_ico_sell")
                                                         : QStringLiteral("qv_rec_ico_buy")));
  QVTradingLabels::fit(*nameLabel_, shown.name ? *shown.name : QStringLiteral("--,"), 16, true);
  QVTradingLabels::fit(*codeLabel_, shown.symbol.value_or(QStringLiteral("--")), 13);
  // A holding without a precision is formatted with 0.
  QVTradingLabels::fit(
      *currentPriceLabel_,
      QVTool::getRoundFloat(QVHoldingFigures::latestPrice(shown), shown.precision.value_or(0)), 16,
      true);
  currentPriceLabel_->setTextColor(QVTool::redColor());
  setNeedsLayout();
  // Places the resized labels now, so the row is already laid out when the caller gets it back.
  layoutIfNeeded();
}

void QVTransDetailCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF bounds = contentView()->bounds();
  // Moves a view without touching its size, which comes from the fitted text.
  auto place = [](ui::View& view, double x, double y) {
    view.setFrame(QRectF(QPointF(x, y), view.frame().size()));
  };
  typeImageView_->setFrame(QRectF(0, (bounds.height() - 22.5) / 2, 19, 22.5));
  place(*nameLabel_, 26, 10);
  place(*codeLabel_, 26, bounds.height() - 10 - codeLabel_->frame().height());
  const QSizeF price = currentPriceLabel_->frame().size();
  // Lines up the lower edges of price and name: a name 20 high at y = 10 ends at 30, so a price 18
  // high starts at 12. The name must therefore be placed first.
  place(*currentPriceLabel_, bounds.width() - 10 - price.width(),
        nameLabel_->frame().bottom() - price.height());
  const QSizeF hint = hintLabel_->frame().size();
  place(*hintLabel_, bounds.width() - 10 - hint.width(), bounds.height() - 10 - hint.height());
}
