/*
 * Lays out a card of caption and value rows whose number and contents the subclass decides. The
 * subclass adds rows with addRow() and keeps the returned value labels; setDeposit() later calls
 * its fill(), which can write into them. rows_ holds the rows from top to bottom, and
 * layoutSubviews() divides the card's height equally among them.
 */
#include "app/funds/QVOrderCardView.h"

#include "app/api/QVDeposit.h"
#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"

namespace {

constexpr double kSide = 15;
constexpr double kValueLeft = 100;
constexpr double kCopyWidth = 50;
constexpr double kCopyHeight = 24;

}  // namespace

void QVOrderCardView::setDeposit(std::shared_ptr<QVDeposit> deposit) {
  deposit_ = std::move(deposit);
  // A null deposit becomes a default-constructed one, so fill() has a record to read in either
  // case.
  fill(deposit_ ? *deposit_ : QVDeposit());
  setNeedsLayout();
}

std::shared_ptr<ui::Label> QVOrderCardView::addRow(const QString& caption, const QString& value,
                                                   std::function<void()> copy) {
  setBackgroundColor(Qt::white);
  Row row;
  row.caption = ui::View::create<ui::Label>();
  row.caption->setText(caption);
  row.caption->setFont(gfx::Font::system(14));
  row.caption->setTextColor(QVTool::colorWithHexString(QStringLiteral("#999999")));
  addSubview(row.caption);
  row.value = ui::View::create<ui::Label>();
  row.value->setText(value);
  row.value->setFont(gfx::Font::system(14));
  row.value->setTextColor(QVTool::colorWithHexString(QStringLiteral("#333333")));
  addSubview(row.value);
  if (copy) {
    row.copy = ui::View::create<ui::Button>(ui::ButtonType::Custom);
    row.copy->setTitle(QStringLiteral("复制"), ui::ControlState::Normal);
    row.copy->setTitleColor(QVTool::redColor(), ui::ControlState::Normal);
    row.copy->titleLabel()->setFont(gfx::Font::system(13));
    row.copy->layer().setBorderWidth(0.5);
    row.copy->layer().setBorderColor(QVTool::redColor());
    row.copy->layer().setCornerRadius(2);
    // The target is passed as a weak pointer, so the button does not keep its card alive. The same
    // care applies to `copy`: it should not capture a shared pointer to the card, which owns the
    // button.
    row.copy->addTarget(weak_from_this(), ui::ControlEvent::TouchUpInside,
                        [copy = std::move(copy)](ui::Control&, const ui::Event*) { copy(); });
    addSubview(row.copy);
  }
  row.line = ui::View::create<ui::View>();
  row.line->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#eeeeee")));
  addSubview(row.line);
  rows_.push_back(row);
  return row.value;
}

void QVOrderCardView::layoutSubviews() {
  const QRectF area = bounds();
  // Without rows the division below would be by zero.
  if (rows_.empty()) return;
  const double rowHeight = area.height() / static_cast<double>(rows_.size());
  double top = 0;
  for (const Row& row : rows_) {
    const double middle = top + rowHeight / 2;
    const QSizeF caption = row.caption->sizeThatFits(QSizeF(kValueLeft, 100));
    row.caption->setFrame(
        QRectF(kSide, middle - caption.height() / 2, caption.width(), caption.height()));
    // The value ends where the copy button begins, less a gap of 8. On a card 375 wide the button
    // starts at 310, so the value runs from 100 to 302; without a button it runs to 360.
    double valueRight = area.width() - kSide;
    if (row.copy) {
      row.copy->setFrame(QRectF(area.width() - kSide - kCopyWidth, middle - kCopyHeight / 2,
                                kCopyWidth, kCopyHeight));
      valueRight = row.copy->frame().left() - 8;
    }
    // Measured with a width no real value reaches, so the height is that of unwrapped text,
    // however long the value is.
    const double valueHeight = row.value->sizeThatFits(QSizeF(10000, 100)).height();
    row.value->setFrame(
        QRectF(kValueLeft, middle - valueHeight / 2, valueRight - kValueLeft, valueHeight));
    row.line->setFrame(QRectF(kSide, top + rowHeight - 0.5, area.width() - kSide, 0.5));
    top += rowHeight;
  }
}
