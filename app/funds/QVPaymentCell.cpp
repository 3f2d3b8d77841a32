/*
 * Fills and lays out one payment method row from a [title, code] pair. cellWithTableView supplies
 * the cell, setInfor turns the code into icon, note, divider and touch state, and layoutSubviews
 * places them from the sizes the labels then have. The selection is kept in selected_ and drawn by
 * showMark, whether it comes from the owner through setSelectState or from a tap through
 * selectPayment. setInfor has to come before setSelectState, which reads the stored code.
 */
#include "app/funds/QVPaymentCell.h"

#include "app/core/QVTool.h"
#include "app/core/widgets/UIViewExtension.h"
#include "app/funds/QVFundsInterfaceFiles.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"

namespace {

constexpr double kSide = 15;
constexpr double kIconSize = 36;
constexpr double kMarkSize = 44;

struct Channel {
  const char* code;
  const char* icon;
  const char16_t* note;
  // False hides the divider under the row; a code outside the table keeps its divider.
  bool line;
};
constexpr Channel kChannels[] = {
    {"0", "pay_bank_alipay", u"(线下汇款)", false},
    {"1", "pay_bank_card", u"(线下汇款)", true},
    {"2", "pay_bank_wechat", u"(暂未开通)", false},
    {"3", "pay_bank_uni", u"(在线支付)", true},
};

}  // namespace

std::shared_ptr<QVPaymentCell> QVPaymentCell::cellWithTableView(ui::TableView& tableView) {
  // A recycled cell still carries the former row's pair, selection and block, so the caller sets
  // them again.
  if (auto free = std::dynamic_pointer_cast<QVPaymentCell>(
          tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier)))
    return free;
  auto cell = QVFundsInterfaceFiles::load<QVPaymentCell>(QVFundsInterfaceFiles::kPaymentCell);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  return cell;
}

QVPaymentCell::QVPaymentCell(ui::TableViewCellStyle style, const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}

void QVPaymentCell::initialize() {
  ui::TableViewCell::initialize();
  const auto content = contentView();
  icon_ = ui::View::create<ui::ImageView>();
  content->addSubview(icon_);
  name_ = ui::View::create<ui::Label>();
  name_->setTextColor(QVTool::colorWithHexString(QStringLiteral("#333333")));
  content->addSubview(name_);
  note_ = ui::View::create<ui::Label>();
  note_->setFont(gfx::Font::system(13));
  note_->setTextColor(QVTool::colorWithHexString(QStringLiteral("#999999")));
  content->addSubview(note_);
  mark_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  mark_->addTarget(weak_from_this(), ui::ControlEvent::TouchUpInside,
                   [this](ui::Control&, const ui::Event*) { selectPayment(); });
  content->addSubview(mark_);
  bottomLine_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  bottomLine_->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#dddddd")));
  // The divider is a button used only for its colour, so it must not take touches.
  bottomLine_->setUserInteractionEnabled(false);
  content->addSubview(bottomLine_);
  // Gives the mark an image before any setSelectState, in line with selected_ starting false.
  showMark(false);
}

bool QVPaymentCell::isWeChat() const {
  return infor_.size() > 1 && infor_.at(1) == QLatin1String("2");
}

void QVPaymentCell::setInfor(const QStringList& infor) {
  infor_ = infor;
  const QString title = infor.isEmpty() ? QString() : infor.at(0);
  // layoutSubviews reads this size back instead of measuring the title again, so a new title has
  // to come through here.
  UIViewExtension::setSize(*name_, QVTool::formatFontSize(*name_, title, 16));
  const QString code = infor.size() > 1 ? infor.at(1) : QString();
  const Channel* channel = nullptr;
  for (const Channel& known : kChannels)
    if (code == QLatin1String(known.code)) channel = &known;
  // An unknown code sets an empty image and note, which also clears what a recycled cell showed
  // before.
  icon_->setImage(channel ? gfx::Image::named(QLatin1String(channel->icon)) : gfx::Image());
  note_->setText(channel ? QString::fromUtf16(channel->note) : QString());
  bottomLine_->setHidden(channel && !channel->line);
  mark_->setUserInteractionEnabled(!isWeChat());
  setNeedsLayout();
}

void QVPaymentCell::setSelectState(bool selected) {
  if (isWeChat()) return;
  selected_ = selected;
  showMark(selected);
}

void QVPaymentCell::showMark(bool selected) {
  mark_->setImage(
      gfx::Image::named(selected ? QStringLiteral("pay_ico_sel") : QStringLiteral("pay_ico_unsel")),
      ui::ControlState::Normal);
}

// The state is already flipped when the block runs, so the block may read selectState() or
// overrule it with setSelectState.
void QVPaymentCell::selectPayment() {
  showMark(!selected_);
  selected_ = !selected_;
  if (selectBlock_) selectBlock_();
}

void QVPaymentCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF area = contentView()->bounds();
  const double middle = area.height() / 2;
  icon_->setFrame(QRectF(kSide, middle - kIconSize / 2, kIconSize, kIconSize));
  const QSizeF name = name_->bounds().size();
  name_->setFrame(
      QRectF(icon_->frame().right() + 12, middle - name.height() / 2, name.width(), name.height()));
  note_->sizeToFit();
  const QSizeF note = note_->bounds().size();
  note_->setFrame(
      QRectF(name_->frame().right() + 6, middle - note.height() / 2, note.width(), note.height()));
  // The 44-point touch area reaches 12 points into the side margin: in a row 320 wide it spans 273
  // to 317.
  mark_->setFrame(
      QRectF(area.width() - kSide - kMarkSize + 12, middle - kMarkSize / 2, kMarkSize, kMarkSize));
  bottomLine_->setFrame(QRectF(kSide, area.height() - 0.5, area.width() - kSide, 0.5));
}
