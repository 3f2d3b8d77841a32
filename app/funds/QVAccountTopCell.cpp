/*
 * Builds and fills the account summary cell of a table. initialize() creates the views once,
 * setPosition() turns one snapshot into label texts, and layoutSubviews() places everything from
 * the measured text heights. Texts and frames are kept apart: setPosition() only asks for a
 * layout, so the frames follow in a later pass. A reused cell still shows its last figures until
 * setPosition() is called on it.
 */
#include "app/funds/QVAccountTopCell.h"

#include "app/api/QVPositions.h"
#include "app/core/FixedDecimals.h"
#include "app/core/QVTool.h"
#include "app/funds/QVFundsInterfaceFiles.h"
#include "platform/graphics/font.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"

namespace {

const QString kMissing = QStringLiteral("--");

QString dollars(const std::optional<double>& value) {
  return value ? QStringLiteral("$") + formatFixed(*value, 2) : kMissing;
}

// Labels come back without a frame and without a parent; the caller adds them, and
// layoutSubviews() gives them their size.
std::shared_ptr<ui::Label> makeLabel(const QString& text, const gfx::Font& font,
                                     const QColor& colour) {
  auto label = ui::View::create<ui::Label>();
  label->setText(text);
  label->setFont(font);
  label->setTextColor(colour);
  label->setTextAlignment(gfx::TextAlignment::Center);
  return label;
}

}  // namespace

// Takes a waiting cell from the table if there is one of this type. Otherwise, also when the
// dequeued cell is of another type and the cast gives null, it loads a new one. The selection
// style is set only on a new cell, as a reused one already went through here.
std::shared_ptr<QVAccountTopCell> QVAccountTopCell::cellWithTableView(ui::TableView& tableView) {
  if (auto free = std::dynamic_pointer_cast<QVAccountTopCell>(
          tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier)))
    return free;
  auto cell = QVFundsInterfaceFiles::load<QVAccountTopCell>(QVFundsInterfaceFiles::kAccountTopCell);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  return cell;
}

void QVAccountTopCell::initialize() {
  ui::TableViewCell::initialize();
  const auto content = contentView();
  content->setBackgroundColor(Qt::white);
  card_ = ui::View::create<ui::View>();
  card_->setBackgroundColor(QVTool::redColor());
  content->addSubview(card_);
  const QColor light(255, 255, 255, 200);
  totalCaption_ = makeLabel(QStringLiteral("账户资金(美元)"), gfx::Font::system(14), light);
  total_ = makeLabel(kMissing, gfx::Font::medium(34), Qt::white);
  // The spaces around the text are the pill's side padding: layoutSubviews() takes the pill's
  // width from the measured text.
  bonus_ = makeLabel(QStringLiteral("  赠金:--    "), gfx::Font::system(13), Qt::white);
  bonus_->setBackgroundColor(QColor(0, 0, 0, 40));
  // 11 is half the pill's height of 22 in layoutSubviews(), which makes the ends round; change the
  // two together.
  bonus_->layer().setCornerRadius(11);
  bonus_->setClipsToBounds(true);
  for (const auto& part : {totalCaption_, total_, bonus_})
    card_->addSubview(part);

  const QColor dark = QVTool::colorWithHexString(QStringLiteral("#333333"));
  const QColor grey = QVTool::colorWithHexString(QStringLiteral("#999999"));
  usableCaption_ = makeLabel(QStringLiteral("可用资金"), gfx::Font::system(13), grey);
  usable_ = makeLabel(kMissing, gfx::Font::medium(17), dark);
  marginCaption_ = makeLabel(QStringLiteral("持仓资金"), gfx::Font::system(13), grey);
  margin_ = makeLabel(kMissing, gfx::Font::medium(17), dark);
  divider_ = ui::View::create<ui::View>();
  divider_->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#dddddd")));
  // The list type is spelled out because the labels and the plain divider have different pointer
  // types, from which no common element type can be deduced.
  for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{
           usableCaption_, usable_, marginCaption_, margin_, divider_})
    content->addSubview(part);
}

void QVAccountTopCell::setPosition(std::shared_ptr<QVPositions> position) {
  position_ = std::move(position);
  // Null is allowed: the figures are then read from a default-built snapshot. Both arms of the
  // choice are lvalues, so the reference binds without a copy.
  const QVPositions empty;
  const QVPositions& figures = position_ ? *position_ : empty;
  total_->setText(dollars(figures.account_value));
  // With a value of 1000 and a margin of 250.5 this gives "$749.50"; without a margin it gives
  // "$1000.00".
  usable_->setText(figures.account_value
                       ? dollars(*figures.account_value - figures.used_margin.value_or(0))
                       : kMissing);
  margin_->setText(dollars(figures.used_margin));
  bonus_->setText(QStringLiteral("  赠金:%1    ").arg(dollars(figures.converted_value)));
  // The pill is as wide as its text, so a new bonus needs a new layout.
  setNeedsLayout();
}

void QVAccountTopCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF area = contentView()->bounds();
  const double width = area.width();
  const double cardHeight = 160;
  card_->setFrame(QRectF(0, 0, width, cardHeight));
  // The very wide limit keeps the text from wrapping, so the height is that of one line.
  const auto fit = [](ui::Label& label) { return label.sizeThatFits(QSizeF(10000, 100)); };
  totalCaption_->setFrame(QRectF(0, 24, width, fit(*totalCaption_).height()));
  total_->setFrame(QRectF(0, totalCaption_->frame().bottom() + 8, width, fit(*total_).height()));
  const QSizeF bonus = fit(*bonus_);
  bonus_->setFrame(
      QRectF((width - bonus.width()) / 2, total_->frame().bottom() + 10, bonus.width(), 22));
  const double half = width / 2;
  const double rowTop = cardHeight + 14;
  usableCaption_->setFrame(QRectF(0, rowTop, half, fit(*usableCaption_).height()));
  usable_->setFrame(QRectF(0, usableCaption_->frame().bottom() + 6, half, fit(*usable_).height()));
  marginCaption_->setFrame(QRectF(half, rowTop, half, fit(*marginCaption_).height()));
  margin_->setFrame(
      QRectF(half, marginCaption_->frame().bottom() + 6, half, fit(*margin_).height()));
  // In a cell of 238.5 points the divider runs from 178 to 228.5: 238.5 - 160 - 28 = 50.5 high.
  divider_->setFrame(QRectF(half, rowTop + 4, 0.5, area.height() - cardHeight - 28));
}
