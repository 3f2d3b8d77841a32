/*
 * Shows one trader's order in a collection cell: the trader and two statistics above a divider,
 * the order and its trade button below. The views and constraints are made once in initialize();
 * for each use cellWithCollectionView() stores the delegate and index path, and setOrder() fills
 * in the content. All of it is written at once except the time text, which is worked out off the
 * main thread and accepted only if the cell still holds the same order. Taps go back through the
 * weak delegate with the stored index path.
 */
#include "app/discovery/QVFindCell.h"

#include <QUrl>
#include <optional>

#include "app/api/QVOrder.h"
#include "app/core/FixedDecimals.h"
#include "app/core/NSAttributedStringHelp.h"
#include "app/core/NSDateHelp.h"
#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "app/discovery/QVGreyBand.h"
#include "platform/graphics/font.h"
#include "platform/net/image_loader.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/device.h"
#include "platform/runtime/dispatch.h"
#include "platform/ui/containers/collection_view.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/views/constraint.h"
#include "platform/ui/web/web_image.h"

namespace {

using ui::LayoutAttribute;

QColor hex(const char* text) {
  return QVTool::colorWithHexString(QString::fromLatin1(text));
}

std::shared_ptr<ui::Label> label(double fontSize, const QColor& color) {
  auto view = ui::View::create<ui::Label>();
  view->setFont(gfx::Font::system(fontSize));
  view->setTextColor(color);
  return view;
}

// The name's share of the cell's width: narrow on the small screens.
double nameWidthShare() {
  // Heights are matched exactly, and one not listed gets the widest share. A cell 320 wide on a
  // 568-high screen gives the name 64 points, one 375 wide on a 667-high screen 93.75, and one 414
  // wide on a 736-high screen 165.6.
  const double height = rt::Device::current().screenSize().height();
  if (height == 480 || height == 568) return 0.2;
  if (height == 667) return 0.25;
  return 0.4;
}

}  // namespace

QVFindCell::QVFindCell(const QString& reuseIdentifier) : ui::CollectionViewCell(reuseIdentifier) {}

QVFindCell::~QVFindCell() = default;

void QVFindCell::initialize() {
  ui::CollectionViewCell::initialize();
  setBackgroundColor(Qt::white);
  // Red at 18 points is for a statistic's value, grey at 13 for its caption and for the dashes
  // that replace a missing value.
  redDict_.font = gfx::Font::system(18);
  redDict_.foregroundColor = QVTool::redColor();
  grayDict_.font = gfx::Font::system(13);
  grayDict_.foregroundColor = hex("#888888");
  pgStyle_.lineSpacing = 3;
  pgStyle_.alignment = gfx::TextAlignment::Center;
  // The wider spacing goes with the dashes, whose line is smaller: 13 + 6.5 = 19.5 against 18 + 3
  // = 21 for a real value, so the caption sits at nearly the same height in both cases.
  nonePgstyle_.lineSpacing = 6.5;
  nonePgstyle_.alignment = gfx::TextAlignment::Center;

  // The order part is built second because its constraints refer to the divider and the win rate
  // label made by the trader part.
  buildTrader();
  buildOrder();
  QVGreyBand::add(*this, QVGreyBand::Edge::Bottom, 0.3, 0.3);
}

void QVFindCell::buildTrader() {
  ui::View& content = *contentView();

  headView_ = ui::View::create<ui::ImageView>();
  headView_->setContentMode(ui::ContentMode::ScaleAspectFill);
  headView_->layer().setCornerRadius(4);
  // Aspect fill lets a picture that is not square spill over the 57-point frame; clipping cuts it
  // there and at the rounded corners.
  headView_->setClipsToBounds(true);
  content.addSubview(headView_);
  headView_->makeConstraints([](ui::ConstraintMaker& make) {
    make.size().equalTo(QSizeF(57, 57));
    make.top().equalTo(15);
    make.left().equalTo(20);
  });

  midDivider_ = ui::View::create<ui::View>();
  midDivider_->setBackgroundColor(hex("#dedede"));
  content.addSubview(midDivider_);
  // The divider starts 15 + 57 + 15 = 87 points down; the lower half of the cell is measured from
  // it.
  midDivider_->makeConstraints([this](ui::ConstraintMaker& make) {
    make.height().equalTo(0.3);
    make.left().equalTo(*headView_, LayoutAttribute::Left);
    make.right().equalTo(0);
    make.top().equalTo(*headView_, LayoutAttribute::Bottom).offset(15);
  });

  nameLabel_ = label(16, hex("#333333"));
  content.addSubview(nameLabel_);
  const double share = nameWidthShare();
  nameLabel_->makeConstraints([this, share](ui::ConstraintMaker& make) {
    make.left().equalTo(*headView_, LayoutAttribute::Right).offset(10);
    make.top().equalTo(23);
    make.width().equalTo(*contentView(), LayoutAttribute::Width).multipliedBy(share);
  });

  // The button is transparent and is added after the picture and the name, so it lies over both
  // and one tap area covers them, from the picture's left edge to the name's right.
  personButton_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  personButton_->setBackgroundColor(Qt::transparent);
  content.addSubview(personButton_);
  personButton_->makeConstraints([this](ui::ConstraintMaker& make) {
    make.left().equalTo(*headView_, LayoutAttribute::Left);
    make.top().equalTo(*headView_, LayoutAttribute::Top);
    make.right().equalTo(*nameLabel_, LayoutAttribute::Right);
    make.bottom().equalTo(*headView_, LayoutAttribute::Bottom);
  });
  QVBind::control(*personButton_, ui::ControlEvent::TouchUpInside, this,
                  &QVFindCell::headButtonClicked);

  // The two statistics break only at their line break: a reused cell's narrower old text must
  // not wrap the new one.
  constexpr double kStatisticsWidth = 160;
  maxLucreLabel_ = ui::View::create<ui::Label>();
  maxLucreLabel_->setNumberOfLines(0);
  maxLucreLabel_->setPreferredMaxLayoutWidth(kStatisticsWidth);
  content.addSubview(maxLucreLabel_);
  maxLucreLabel_->makeConstraints([this](ui::ConstraintMaker& make) {
    make.top().equalTo(*nameLabel_, LayoutAttribute::Top);
    make.right().equalTo(-27);
  });

  winrateLabel_ = ui::View::create<ui::Label>();
  winrateLabel_->setNumberOfLines(0);
  winrateLabel_->setPreferredMaxLayoutWidth(kStatisticsWidth);
  content.addSubview(winrateLabel_);
  // Both statistics share the name's top. Their right edges are fixed 83 points apart (110 − 27),
  // so neither moves when the other's text changes width.
  winrateLabel_->makeConstraints([this](ui::ConstraintMaker& make) {
    make.top().equalTo(*maxLucreLabel_, LayoutAttribute::Top);
    make.right().equalTo(-110);
  });
}

void QVFindCell::buildOrder() {
  ui::View& content = *contentView();

  stockLabel_ = label(15, Qt::black);
  content.addSubview(stockLabel_);
  stockLabel_->makeConstraints([this](ui::ConstraintMaker& make) {
    make.left().equalTo(*midDivider_, LayoutAttribute::Left);
    make.top().equalTo(*midDivider_, LayoutAttribute::Bottom).offset(15);
    make.height().equalTo(15);
  });

  timeLabel_ = label(12, hex("#999999"));
  content.addSubview(timeLabel_);
  // With the 0.3-point divider the stock name runs from 102.3 to 117.3 and the time from 128.3 to
  // 140.3; the button's bottom follows the time's.
  timeLabel_->makeConstraints([this](ui::ConstraintMaker& make) {
    make.left().equalTo(*stockLabel_, LayoutAttribute::Left);
    make.top().equalTo(*stockLabel_, LayoutAttribute::Bottom).offset(11);
    make.height().equalTo(12);
  });

  transBtn_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  transBtn_->setTitle(QStringLiteral("交易"), ui::ControlState::Normal);
  transBtn_->setTitleColor(QVTool::redColor(), ui::ControlState::Normal);
  transBtn_->titleLabel()->setFont(gfx::Font::system(18));
  transBtn_->layer().setBorderWidth(1);
  transBtn_->layer().setBorderColor(QVTool::redColor());
  transBtn_->layer().setCornerRadius(5);
  transBtn_->setClipsToBounds(true);
  content.addSubview(transBtn_);
  // Both sides hang on the cell's right edge, which makes the button 90 − 20 = 70 wide. Its height
  // comes from its neighbours: 140.3 − 107.3 = 33.
  transBtn_->makeConstraints([this](ui::ConstraintMaker& make) {
    make.right().equalTo(-20);
    make.left().equalTo(*contentView(), LayoutAttribute::Right).offset(-90);
    make.top().equalTo(*midDivider_, LayoutAttribute::Bottom).offset(20);
    make.bottom().equalTo(*timeLabel_, LayoutAttribute::Bottom);
  });
  QVBind::control(*transBtn_, ui::ControlEvent::TouchUpInside, this,
                  &QVFindCell::transferButtonClicked);

  buyLabel_ = label(14, hex("#999999"));
  content.addSubview(buyLabel_);
  // The win rate label's right edge is set by constraint, so the price keeps its column even when
  // that label is empty. Baselines are aligned, not tops, because the font sizes differ (14 and
  // 15).
  buyLabel_->makeConstraints([this](ui::ConstraintMaker& make) {
    make.right().equalTo(*winrateLabel_, LayoutAttribute::Right);
    make.lastBaseline().equalTo(*stockLabel_, LayoutAttribute::LastBaseline);
  });

  holdLabel_ = label(14, hex("#999999"));
  content.addSubview(holdLabel_);
  holdLabel_->makeConstraints([this](ui::ConstraintMaker& make) {
    make.right().equalTo(*buyLabel_, LayoutAttribute::Right);
    make.bottom().equalTo(*timeLabel_, LayoutAttribute::Bottom).offset(2);
  });
}

std::shared_ptr<QVFindCell> QVFindCell::cellWithCollectionView(
    ui::CollectionView& collectionView, const ui::IndexPath& path, const QString& reuseIdentifier,
    std::weak_ptr<QVFindCellDelegate> delegate) {
  // The cast gives null when the identifier is registered for another cell class, and the caller
  // must be ready for that.
  auto cell = std::dynamic_pointer_cast<QVFindCell>(
      collectionView.dequeueReusableCellWithReuseIdentifier(reuseIdentifier, path));
  if (!cell) return nullptr;
  // A reused cell still has the path of its former place, so both values are renewed at each
  // dequeue; the click handlers report exactly this path.
  cell->delegate_ = std::move(delegate);
  cell->currentIndexPath_ = path;
  return cell;
}

void QVFindCell::setOrder(std::shared_ptr<QVOrder> order) {
  order_ = std::move(order);
  // A null order leaves the shown content as it was, but order_ is already empty, so a time text
  // still on its way is dropped.
  if (!order_) return;
  // The raw pointers are good for this call because order_ holds the order. Either may be null,
  // and each use below checks for it.
  const QVUser* user = order_->user.get();
  const QVProduct* product = order_->product.get();

  ui::setImageWithURL(*headView_, QUrl(user && user->avatar_url ? *user->avatar_url : QString()),
                      gfx::Image::named(QStringLiteral("find_head_placeholder")),
                      net::kImageRetryFailed | net::kImageLowPriority);
  // A missing name is written as empty text, not skipped, since a reused cell would otherwise go
  // on showing the former trader's.
  nameLabel_->setText(user ? user->name.value_or(QString()) : QString());
  fillStatistics();
  stockLabel_->setText(product ? product->name.value_or(QString()) : QString());
  fillPrice();
  // The ratio is printed as a percentage without scaling: 12.5 reads 12.50%.
  holdLabel_->setText(order_->cost_ratio
                          ? QStringLiteral("持仓比例: %1%").arg(formatFixed(*order_->cost_ratio, 2))
                          : QStringLiteral("持仓比例: --"));
  startTimeText();
}

void QVFindCell::fillStatistics() {
  const QVUser* user = order_->user.get();
  // Takes the text by value and lays the paragraph style over its whole length, value and caption
  // alike; the fonts and colours set for each part stay.
  const auto withParagraph = [](gfx::AttributedString text, const gfx::ParagraphStyle& style) {
    gfx::TextAttributes paragraph;
    paragraph.paragraphStyle = style;
    text.addAttributes(paragraph, gfx::Range{0, text.length()});
    return text;
  };

  // The test is for presence, not size: a profit of 0 reads 0.0% in red, and only a missing one
  // shows the grey dashes.
  if (user && user->max_profit) {
    maxLucreLabel_->setAttributedText(
        withParagraph(NSAttributedStringHelp::attrTextFromStrs(
                          {QStringLiteral("%1%\n").arg(formatFixed(*user->max_profit, 1)),
                           QStringLiteral("最高收益")},
                          {redDict_, grayDict_}),
                      pgStyle_));
  } else {
    maxLucreLabel_->setAttributedText(withParagraph(
        NSAttributedStringHelp::attrTextFromStrs(
            {QStringLiteral("--\n"), QStringLiteral("最高收益")}, {grayDict_, grayDict_}),
        nonePgstyle_));
  }

  if (user && user->winning_percentage) {
    winrateLabel_->setAttributedText(
        withParagraph(NSAttributedStringHelp::attrTextFromStrs(
                          {QStringLiteral("%1%\n").arg(formatFixed(*user->winning_percentage, 1)),
                           QStringLiteral("胜率")},
                          {redDict_, grayDict_}),
                      pgStyle_));
  } else {
    // Unlike the profit, a missing win rate shows neither dashes nor caption. The empty text is
    // still set, to remove what a reused cell showed before.
    winrateLabel_->setText(QString());
  }
}

void QVFindCell::fillPrice() {
  // Price and side are shown together or not at all; when either is missing the label is cleared
  // of the former order's text.
  if (!order_->avg_px || !order_->side_name) {
    buyLabel_->setText(QString());
    return;
  }
  // Without a product the precision stays empty and is passed on that way, leaving the choice of
  // decimals to priceText().
  const std::optional<int> precision =
      order_->product ? order_->product->precision : std::optional<int>();
  buyLabel_->setText(QVTool::priceText(*order_->avg_px, precision) + *order_->side_name);
}

void QVFindCell::startTimeText() {
  const QString stamp = order_->last_updated.value_or(QString());
  // The time is read here, when the cell is filled, so the text tells the age at that moment and
  // not at whatever later time the background work runs.
  const QDateTime now = rt::clock().wallTime();
  // The background part gets copies of the stamp and the time and touches neither cell nor order.
  // The main-thread part holds both weakly, so a pending text keeps neither alive.
  rt::dispatch::globalThenMain([stamp, now] { return timeTextOf(stamp, now); },
                               [weak = std::weak_ptr<View>(weak_from_this()),
                                shown = std::weak_ptr<QVOrder>(order_)](QString text) {
                                 const auto self =
                                     std::static_pointer_cast<QVFindCell>(weak.lock());
                                 const auto order = shown.lock();
                                 // Scrolling may give the cell a new order before the text
                                 // arrives. If it was started for order A and the cell now holds
                                 // B, order_ differs and A's text is dropped; B's own call brings
                                 // the right one.
                                 if (!self || !order || self->order_ != order) return;
                                 self->timeLabel_->setText(text);
                               });
}

// Runs off the main thread, so it must work from its arguments alone. A stamp that cannot be read
// as a date, a missing one included if it does not parse, gives empty text.
QString QVFindCell::timeTextOf(const QString& lastUpdated, const QDateTime& now) {
  const QDateTime date = QVTool::dateWithString(lastUpdated);
  if (!date.isValid()) return {};
  return NSDateHelp::time(date, now);
}

void QVFindCell::headButtonClicked() {
  // The delegate is weak: once the listener is gone a tap does nothing.
  if (const auto listener = delegate_.lock())
    listener->findCellDidClickHeadButton(currentIndexPath_);
}

void QVFindCell::transferButtonClicked() {
  if (const auto listener = delegate_.lock())
    listener->findCellDidClickTransferButton(currentIndexPath_);
}
