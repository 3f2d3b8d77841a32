/*
 * Shows three dollar amounts, each under a grey caption, worked out from one user's two bonuses.
 * initialize creates the views once and ends in the placeholder state; setUserModel rewrites the
 * three texts and requests layout; layoutSubviews measures the texts and positions them. Sizes are
 * taken only during layout, so a changed text needs the setNeedsLayout that setUserModel ends
 * with, or it would keep the frame of the old one.
 */
#include "app/rewards/QVInvideRewardCell.h"

#include "app/api/QVUserModel.h"
#include "app/core/FixedDecimals.h"
#include "app/core/QVTool.h"
#include "app/rewards/QVRewardsInterfaceFiles.h"
#include "platform/graphics/font.h"
#include "platform/ui/controls/label.h"

namespace {

std::shared_ptr<ui::Label> caption(const QString& text) {
  auto label = ui::View::create<ui::Label>();
  label->setText(text);
  label->setFont(gfx::Font::system(13));
  label->setTextColor(QVTool::colorWithHexString(QStringLiteral("#999999")));
  return label;
}

// Sets only the colour; the text and its size come from setUserModel.
std::shared_ptr<ui::Label> amount(const QColor& color) {
  auto label = ui::View::create<ui::Label>();
  label->setTextColor(color);
  return label;
}

// The label's measured one-line size, centred on `centerX` with its top at `top`.
void place(ui::Label& label, double centerX, double top) {
  // The bound of 2000 leaves a short text room for its natural width. A text 80 wide centred on
  // 187.5 starts at 147.5.
  const QSizeF size = label.sizeThatFits(QSizeF(2000, 2000));
  label.setFrame(QRectF(centerX - size.width() / 2, top, size.width(), size.height()));
}

}  // namespace

std::shared_ptr<QVInvideRewardCell> QVInvideRewardCell::cellWithTableView(
    ui::TableView& tableView) {
  return QVRewardsInterfaceFiles::cellWithTableView<QVInvideRewardCell>(tableView, kName, kName);
}

QString QVInvideRewardCell::dollars(double value) {
  return u'$' + formatFixed(value, 2);
}

QVInvideRewardCell::QVInvideRewardCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kName) {}

QVInvideRewardCell::~QVInvideRewardCell() = default;

void QVInvideRewardCell::initialize() {
  ui::TableViewCell::initialize();
  setBackgroundColor(Qt::white);
  allCaption_ = caption(QStringLiteral("累计奖励(美元)"));
  allRewardLabel_ = amount(QVTool::redColor());
  registerCaption_ = caption(QStringLiteral("注册奖励"));
  registerRewardLabel_ = amount(QVTool::colorWithHexString(QStringLiteral("#333333")));
  payCaption_ = caption(QStringLiteral("入金奖励"));
  payRewardLabel_ = amount(QVTool::colorWithHexString(QStringLiteral("#333333")));
  topLine_ = ui::View::create<ui::View>();
  middleLine_ = ui::View::create<ui::View>();
  for (const auto& line : {topLine_, middleLine_})
    line->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#eeeeee")));
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           allCaption_, allRewardLabel_, registerCaption_, registerRewardLabel_, payCaption_,
           payRewardLabel_, topLine_, middleLine_})
    contentView()->addSubview(view);
  // Runs the placeholder branch, so the amounts have a text before a model arrives. It
  // dereferences the three amount labels and therefore has to follow their creation.
  setUserModel(nullptr);
}

void QVInvideRewardCell::setUserModel(std::shared_ptr<QVUserModel> userModel) {
  userModel_ = std::move(userModel);
  // A missing model and a model without a user both lead to the placeholders.
  const auto& user = userModel_ ? userModel_->user : nullptr;
  if (!user) {
    // Until the summary has arrived.
    QVTool::formatFontSize(*allRewardLabel_, QStringLiteral("--"), 44);
    QVTool::formatFontSize(*registerRewardLabel_, QStringLiteral("--"), 18);
    QVTool::formatFontSize(*payRewardLabel_, QStringLiteral("--"), 18);
  } else {
    // An absent bonus counts as zero: with only an invited_bonus of 20.5 the row reads "$20.50",
    // "$20.50" and "$0.00".
    const double invited = user->invited_bonus.value_or(0);
    const double deposit = user->deposit_bonus.value_or(0);
    QVTool::formatFontSize(*allRewardLabel_, dollars(invited + deposit), 44);
    QVTool::formatFontSize(*registerRewardLabel_, dollars(invited), 18);
    QVTool::formatFontSize(*payRewardLabel_, dollars(deposit), 18);
  }
  setNeedsLayout();
}

void QVInvideRewardCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF area = contentView()->bounds();
  // The lower half has two columns centred on the quarter points, with the vertical line between
  // them. At a width of 375 the centres are 93.75 and 281.25, and the line stands at 187.5.
  const double middle = area.width() / 2;
  place(*allCaption_, middle, 24);
  place(*allRewardLabel_, middle, 46);
  topLine_->setFrame(QRectF(15, 124, area.width() - 30, 0.5));
  middleLine_->setFrame(QRectF(middle, 142, 0.5, 52));
  place(*registerCaption_, area.width() / 4, 142);
  place(*registerRewardLabel_, area.width() / 4, 164);
  place(*payCaption_, area.width() * 3 / 4, 142);
  place(*payRewardLabel_, area.width() * 3 / 4, 164);
}
