/*
 * Fills one row for an invited user with a round picture, name, time, bordered status and amount.
 * setInvide turns the optional fields into texts, with a fallback for each, and requests layout.
 * layoutSubviews then measures the texts and stacks them in two columns, one from the left and one
 * against the right edge. The lower item of each column hangs on the frame of the upper one, so
 * the name must be placed before the time and the status before the amount.
 */
#include "app/rewards/QVInvideUserCell.h"

#include <QUrl>

#include "app/api/QVInvides.h"
#include "app/core/FixedDecimals.h"
#include "app/core/QVTool.h"
#include "app/rewards/QVRewardsInterfaceFiles.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/web/web_image.h"

namespace {

constexpr double kHeadSide = 56;
constexpr double kInset = 15;
constexpr double kGap = 12;

QColor grey() {
  return QVTool::colorWithHexString(QStringLiteral("#999999"));
}

// A label of its measured one-line size at (x, y).
void sizeAt(ui::Label& label, double x, double y) {
  const QSizeF size = label.sizeThatFits(QSizeF(2000, 2000));
  label.setFrame(QRectF(x, y, size.width(), size.height()));
}

}  // namespace

std::shared_ptr<QVInvideUserCell> QVInvideUserCell::cellWithTableView(ui::TableView& tableView) {
  return QVRewardsInterfaceFiles::cellWithTableView<QVInvideUserCell>(tableView, kName, kName);
}

QVInvideUserCell::QVInvideUserCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kName) {}

QVInvideUserCell::~QVInvideUserCell() = default;

void QVInvideUserCell::initialize() {
  ui::TableViewCell::initialize();
  setBackgroundColor(Qt::white);
  headImageView_ = ui::View::create<ui::ImageView>();
  // Half of the side, 28, makes the square a circle. The clipping is what cuts the picture itself
  // to that shape.
  headImageView_->layer().setCornerRadius(kHeadSide / 2);
  headImageView_->setClipsToBounds(true);
  nameLabel_ = ui::View::create<ui::Label>();
  nameLabel_->setTextColor(QVTool::colorWithHexString(QStringLiteral("#333333")));
  timeLabel_ = ui::View::create<ui::Label>();
  timeLabel_->setTextColor(grey());
  validLabel_ = ui::View::create<ui::Label>();
  validLabel_->setTextAlignment(gfx::TextAlignment::Center);
  validLabel_->layer().setBorderWidth(0.5);
  payNumber_ = ui::View::create<ui::Label>();
  payNumber_->setTextColor(QVTool::colorWithHexString(QStringLiteral("#333333")));
  payNumber_->setTextAlignment(gfx::TextAlignment::Right);
  separator_ = ui::View::create<ui::View>();
  separator_->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#eeeeee")));
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           headImageView_, nameLabel_, timeLabel_, validLabel_, payNumber_, separator_})
    contentView()->addSubview(view);
}

void QVInvideUserCell::setInvide(std::shared_ptr<QVInvide> invide) {
  invide_ = std::move(invide);
  if (!invide_) return;
  const gfx::Image thumb = gfx::Image::named(QStringLiteral("thumb.jpg"));
  // The placeholder goes up before the request, so the picture of a user shown earlier in this row
  // does not linger. An absent avatar_url gives an empty URL, with the same placeholder passed
  // along.
  headImageView_->setImage(thumb);
  ui::setImageWithURL(*headImageView_, QUrl(invide_->avatar_url.value_or(QString())), thumb);

  QVTool::formatFontSize(*nameLabel_, invide_->name.value_or(QString()), 16);
  const QDateTime created = QVTool::dateWithString(invide_->created_at.value_or(QString()));
  // An invalid date empties the label, so no time from an earlier user stays in the row.
  QVTool::formatFontSize(
      *timeLabel_, created.isValid() ? QVTool::intervalToCurrentDate(created) : QString(), 12);

  // An absent status counts as 0 and so falls into the last case, as does any value other than 1
  // and -1: grey "处理中", in size 10 where the other two use 12. Only 1 is red.
  const qint64 status = invide_->status.value_or(0);
  const QColor statusColor = status == 1 ? QVTool::redColor() : grey();
  if (status == 1)
    QVTool::formatFontSize(*validLabel_, QStringLiteral("有效"), 12);
  else if (status == -1)
    QVTool::formatFontSize(*validLabel_, QStringLiteral("无效"), 12);
  else
    QVTool::formatFontSize(*validLabel_, QStringLiteral("处理中"), 10);
  // Text and border are coloured on each call, so a row that goes from status 1 to -1 loses its
  // red in both.
  validLabel_->setTextColor(statusColor);
  validLabel_->layer().setBorderColor(statusColor);

  // An absent amount is kept apart from zero: the first reads "--", the second "0.00".
  QVTool::formatFontSize(
      *payNumber_,
      invide_->invited_amount ? formatFixed(*invide_->invited_amount, 2) : QStringLiteral("--"),
      12);
  setNeedsLayout();
}

void QVInvideUserCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF area = contentView()->bounds();
  headImageView_->setFrame(QRectF(kInset, (area.height() - kHeadSide) / 2, kHeadSide, kHeadSide));
  // The text column starts at 15 + 56 + 12 = 83.
  const double textLeft = kInset + kHeadSide + kGap;
  sizeAt(*nameLabel_, textLeft, 20);
  // A name 19 high ends at 39, which puts the time at 47.
  sizeAt(*timeLabel_, textLeft, nameLabel_->frame().bottom() + 8);

  const QSizeF status = validLabel_->sizeThatFits(QSizeF(2000, 2000));
  // The border needs air around the text: 6 on either side, as the text is centred, and 4 more in
  // height. A text of 24 by 14 gets a box of 36 by 18, whose left edge is at 324 in a row 375
  // wide.
  const QSizeF frame(status.width() + 12, status.height() + 4);
  validLabel_->setFrame(
      QRectF(area.width() - kInset - frame.width(), 20, frame.width(), frame.height()));
  const QSizeF pay = payNumber_->sizeThatFits(QSizeF(2000, 2000));
  // Right-aligned with the status box. A box 18 high ends at 38, so the amount starts at 46.
  payNumber_->setFrame(QRectF(area.width() - kInset - pay.width(),
                              validLabel_->frame().bottom() + 8, pay.width(), pay.height()));
  // Inset on the left only; the line runs on to the right edge, 360 wide in a row of 375.
  separator_->setFrame(QRectF(kInset, area.height() - 0.5, area.width() - kInset, 0.5));
}
