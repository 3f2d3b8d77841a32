/*
 * Shows one entry of a competition's ranking: rank picture, avatar, name and a two-line profit
 * text under a grey spacer strip. The views are created once in initialize(), then setRanking()
 * and setUser() fill them for each row. setUser() also puts the hairlines back to their state for
 * a middle row, so showDivider() and hidenTopDivider() have an effect only when called after it.
 * layoutSubviews() centres the contents in the part of the cell below the strip.
 */
#include "app/rewards/QVMatchRakingCell.h"

#include <QUrl>

#include "app/api/QVUserModel.h"
#include "app/core/FixedDecimals.h"
#include "app/core/NSAttributedStringHelp.h"
#include "app/core/QVTool.h"
#include "app/rewards/QVRewardsInterfaceFiles.h"
#include "app/rewards/QVRewardsScreenHeight.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/net/image_loader.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/web/web_image.h"

namespace {

constexpr double kRankLeft = 12;
constexpr double kRankSide = 30;
constexpr double kHeadSide = 50;
constexpr double kGap = 12;
constexpr double kProfitWidth = 90;
constexpr double kProfitRight = 15;

QColor hairlineColor() {
  return QVTool::colorWithHexString(QStringLiteral("#bbbbbb"));
}

std::shared_ptr<ui::View> hairline() {
  auto line = ui::View::create<ui::View>();
  line->setBackgroundColor(hairlineColor());
  return line;
}

}  // namespace

std::shared_ptr<QVMatchRakingCell> QVMatchRakingCell::cellWithTableView(ui::TableView& tableView) {
  return QVRewardsInterfaceFiles::cellWithTableView<QVMatchRakingCell>(tableView, kReuseIdentifier,
                                                                       kInterfaceFile);
}

gfx::AttributedString QVMatchRakingCell::profitText(std::optional<double> profitRate) {
  gfx::TextAttributes red;
  red.font = gfx::Font::system(18);
  red.foregroundColor = QVTool::redColor();
  gfx::TextAttributes grey;
  grey.font = gfx::Font::system(14);
  grey.foregroundColor = QVTool::colorWithHexString(QStringLiteral("888888"));
  // A rate of -3.5 becomes "-3.50%"; the value is already in percent and is not multiplied. A
  // missing rate gives "--" without a percent sign.
  const QString rate = profitRate ? formatFixed(*profitRate, 2) + u'%' : QStringLiteral("--");
  // The line break belongs to the red run, and the caption starts the second line in grey. This
  // makes the two lines that the label is set up for.
  auto text = NSAttributedStringHelp::attrTextFromStrs({rate + u'\n', QStringLiteral("比赛收益")},
                                                       {red, grey});
  gfx::TextAttributes paragraph;
  gfx::ParagraphStyle style;
  style.lineSpacing = 9;
  style.alignment = gfx::TextAlignment::Center;
  paragraph.paragraphStyle = style;
  // Applied over the whole length after the runs are joined, so the spacing and centring hold for
  // both lines.
  text.addAttributes(paragraph, gfx::Range{0, text.length()});
  return text;
}

// The heights are compared exactly, so a screen of 667 gives 150 and one of 812 falls through to
// 100.
double QVMatchRakingCell::nameWidthForScreenHeight(double height) {
  if (height == 667) return 150;
  if (height == 736) return 180;
  return 100;
}

QVMatchRakingCell::QVMatchRakingCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {}

QVMatchRakingCell::~QVMatchRakingCell() = default;

void QVMatchRakingCell::initialize() {
  ui::TableViewCell::initialize();
  // Taken once when the cell is built; each layout then uses this stored width and does not look
  // at the screen again.
  nameWidth_ = nameWidthForScreenHeight(QVRewardsScreenHeight::current());
  ui::View& content = *contentView();
  top_ = ui::View::create<ui::View>();
  top_->setBackgroundColor(QColor(242, 242, 242));
  content.addSubview(top_);
  topDivider_ = hairline();
  // Both of these hairlines are children of the strip, so their frames are in the strip's
  // coordinates. The divider at the cell's bottom is a child of the content view instead.
  top_->addSubview(topDivider_);
  bottomDivider_ = hairline();
  top_->addSubview(bottomDivider_);

  rankIcon_ = ui::View::create<ui::ImageView>();
  rankIcon_->setContentMode(ui::ContentMode::ScaleAspectFit);
  content.addSubview(rankIcon_);
  headIcon_ = ui::View::create<ui::ImageView>();
  headIcon_->layer().setCornerRadius(5);
  // Without clipping, the rounded corners would not cut the picture itself.
  headIcon_->setClipsToBounds(true);
  content.addSubview(headIcon_);
  nameLabel_ = ui::View::create<ui::Label>();
  nameLabel_->setFont(gfx::Font::system(16));
  nameLabel_->setTextColor(QVTool::colorWithHexString(QStringLiteral("#333333")));
  content.addSubview(nameLabel_);
  profitLabel_ = ui::View::create<ui::Label>();
  profitLabel_->setNumberOfLines(2);
  content.addSubview(profitLabel_);
  divider_ = hairline();
  divider_->setHidden(true);
  content.addSubview(divider_);
}

// The ranking counts from 0 while the pictures count from 1, padded to at least two digits: 0 asks
// for "mat_rank_num_01", 9 for "mat_rank_num_10" and 99 for "mat_rank_num_100".
void QVMatchRakingCell::setRanking(int ranking) {
  ranking_ = ranking;
  // A rank without a picture of its own shows none.
  rankIcon_->setImage(
      gfx::Image::named(QStringLiteral("mat_rank_num_%1").arg(ranking + 1, 2, 10, QChar(u'0'))));
}

void QVMatchRakingCell::setUser(std::shared_ptr<QVUserModel> user) {
  user_ = std::move(user);
  // A reused cell may come from the first or last row, so both hairlines are reset here. Without
  // this, a middle row could keep a bottom line or lack its top one.
  divider_->setHidden(true);
  topDivider_->setHidden(false);
  // Either the entry or the person inside it may be missing; the name and the picture address are
  // then empty, which also replaces what an earlier row had set.
  const auto& person = user_ ? user_->user : nullptr;
  nameLabel_->setText(person ? person->name.value_or(QString()) : QString());
  ui::setImageWithURL(*headIcon_, QUrl(person ? person->avatar_url.value_or(QString()) : QString()),
                      {}, net::kImageRetryFailed | net::kImageLowPriority);
  // The rate belongs to the entry, not to the person, so it is shown even when the person is
  // missing.
  profitLabel_->setAttributedText(profitText(user_ ? user_->profit_rate : std::nullopt));
}

void QVMatchRakingCell::showDivider() {
  divider_->setHidden(false);
}

void QVMatchRakingCell::hidenTopDivider() {
  topDivider_->setHidden(true);
}

void QVMatchRakingCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF area = contentView()->bounds();
  top_->setFrame(QRectF(0, 0, area.width(), kSpacerHeight));
  topDivider_->setFrame(QRectF(0, 0, area.width(), kHairline));
  bottomDivider_->setFrame(QRectF(0, kSpacerHeight - kHairline, area.width(), kHairline));
  divider_->setFrame(QRectF(0, area.height() - kHairline, area.width(), kHairline));

  // The middle of the area below the strip, not of the whole cell: a row 94 high gives 10 + 84 / 2
  // = 52. The rank picture then runs from 37 to 67 and the avatar from 27 to 77.
  const double middle = kSpacerHeight + (area.height() - kSpacerHeight) / 2;
  rankIcon_->setFrame(QRectF(kRankLeft, middle - kRankSide / 2, kRankSide, kRankSide));
  const double headLeft = kRankLeft + kRankSide + kGap;
  headIcon_->setFrame(QRectF(headLeft, middle - kHeadSide / 2, kHeadSide, kHeadSide));
  // The columns add up from the left: the avatar starts at 12 + 30 + 12 = 54 and the name at 54 +
  // 50 + 12 = 116.
  const double nameLeft = headLeft + kHeadSide + kGap;
  const double nameHeight = nameLabel_->sizeThatFits(QSizeF(nameWidth_, 100)).height();
  nameLabel_->setFrame(QRectF(nameLeft, middle - nameHeight / 2, nameWidth_, nameHeight));
  const double profitHeight = profitLabel_->sizeThatFits(QSizeF(kProfitWidth, 200)).height();
  // The profit column is fixed to the right edge: in a row 375 wide it starts at 375 - 15 - 90 =
  // 270, whatever the name's width.
  profitLabel_->setFrame(QRectF(area.width() - kProfitRight - kProfitWidth,
                                middle - profitHeight / 2, kProfitWidth, profitHeight));
}
