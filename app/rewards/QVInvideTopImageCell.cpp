/*
 * Shows a picture across the whole row with two buttons side by side near its lower edge. A tap
 * goes from the button to a method of the cell, which runs the block its owner has set and does
 * nothing while there is none. The block is looked up at the moment of the tap, so it can be set
 * or replaced after the row is built.
 */
#include "app/rewards/QVInvideTopImageCell.h"

#include "app/core/QVTool.h"
#include "app/rewards/QVRewardsInterfaceFiles.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"

namespace {

constexpr double kButtonWidth = 110;
constexpr double kButtonHeight = 32;
constexpr double kButtonBottom = 18;
constexpr double kButtonGap = 20;

}  // namespace

std::shared_ptr<QVInvideTopImageCell> QVInvideTopImageCell::cellWithTableView(
    ui::TableView& tableView) {
  return QVRewardsInterfaceFiles::cellWithTableView<QVInvideTopImageCell>(tableView, kName, kName);
}

QVInvideTopImageCell::QVInvideTopImageCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kName) {}

QVInvideTopImageCell::~QVInvideTopImageCell() = default;

void QVInvideTopImageCell::initialize() {
  ui::TableViewCell::initialize();
  picture_ = ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("rec_banner")));
  // Filling keeps the picture's proportions and lets it run over the frame in one direction; the
  // clipping below cuts that part off.
  picture_->setContentMode(ui::ContentMode::ScaleAspectFill);
  picture_->setClipsToBounds(true);
  contentView()->addSubview(picture_);

  ruleButton_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  ruleButton_->setTitle(QStringLiteral("活动规则"), ui::ControlState::Normal);
  ruleButton_->setTitleColor(Qt::white, ui::ControlState::Normal);
  ruleButton_->titleLabel()->setFont(gfx::Font::system(14));
  ruleButton_->layer().setBorderWidth(1);
  ruleButton_->layer().setBorderColor(Qt::white);
  // Half the height turns the ends into semicircles, 32 / 2 = 16, and follows any change of
  // kButtonHeight.
  ruleButton_->layer().setCornerRadius(kButtonHeight / 2);
  // weak_from_this is empty while a constructor runs, so this wiring has to stay here and cannot
  // move into the constructor.
  ruleButton_->addTarget(weak_from_this(), ui::ControlEvent::TouchUpInside,
                         [this](ui::Control&, const ui::Event*) { jumpRulePosition(); });
  contentView()->addSubview(ruleButton_);

  shareButton_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  shareButton_->setTitle(QStringLiteral("立即邀请"), ui::ControlState::Normal);
  shareButton_->setTitleColor(QVTool::redColor(), ui::ControlState::Normal);
  shareButton_->titleLabel()->setFont(gfx::Font::bold(14));
  shareButton_->setBackgroundColor(Qt::white);
  shareButton_->layer().setCornerRadius(kButtonHeight / 2);
  shareButton_->addTarget(weak_from_this(), ui::ControlEvent::TouchUpInside,
                          [this](ui::Control&, const ui::Event*) { share(); });
  contentView()->addSubview(shareButton_);
}

void QVInvideTopImageCell::jumpRulePosition() {
  if (scrollBlock_) scrollBlock_();
}

void QVInvideTopImageCell::share() {
  if (shareBlcok_) shareBlcok_();
}

void QVInvideTopImageCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF area = contentView()->bounds();
  picture_->setFrame(area);
  // Measured up from the lower edge: a row 181 high gives 181 - 18 - 32 = 131.
  const double top = area.height() - kButtonBottom - kButtonHeight;
  const double middle = area.width() / 2;
  // The two buttons keep half the gap on either side of the middle. At a width of 375 this one
  // covers 67.5 to 177.5 and the other 197.5 to 307.5.
  ruleButton_->setFrame(
      QRectF(middle - kButtonGap / 2 - kButtonWidth, top, kButtonWidth, kButtonHeight));
  shareButton_->setFrame(QRectF(middle + kButtonGap / 2, top, kButtonWidth, kButtonHeight));
}
