/*
 * Turns one deposit into a scrolling sheet of labelled rows in two phases: initialize() picks a
 * form from the payment type and creates the subviews, and layoutSubviews() later gives them their
 * frames. The phases meet in rows_, notes_ and topLines_, which the setup methods fill from top to
 * bottom and the layout methods read in that order, so creation order is screen order. form_
 * decides which setup and layout methods run. Copy taps and a long press on the QR picture end in
 * QVFundsActions, the latter by way of an action sheet whose delegate is this view.
 */
#include "app/funds/QVRemitDetailView.h"

#include "app/api/QVDeposit.h"
#include "app/core/NSAttributedStringHelp.h"
#include "app/core/NSStringExtension.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/UIButtonBackground.h"
#include "app/funds/QVBulletNote.h"
#include "app/funds/QVFundsActions.h"
#include "app/funds/QVFundsSettings.h"
#include "app/market/QVQuoteText.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/runtime/settings.h"
#include "platform/ui/containers/scroll_view.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/gestures/long_press_gesture_recognizer.h"
#include "platform/ui/layers/layer.h"

namespace {

constexpr double kSide = 15;
constexpr double kLabelLeft = 19;
constexpr double kSlipValueLeft = 100;
constexpr double kButtonHeight = 44;
constexpr double kCopyWidth = 59;
constexpr double kCopyHeight = 24;

QColor hex(const char* text) {
  return QVTool::colorWithHexString(QLatin1String(text));
}

// Gives text, not a number: a caller that must go on calculating with the cut value parses it back
// with doubleValue.
QString cut(double value) {
  return NSStringExtension::dontRoundingWithDecimal(value);
}

// Compares with exactly two heights: a screen of any other height, even a lower one, counts as
// large.
bool smallScreen() {
  const double height = rt::Device::current().screenSize().height();
  return height == 480 || height == 568;
}

std::shared_ptr<ui::Label> makeLabel(const QString& text, double size, const QColor& colour) {
  auto label = ui::View::create<ui::Label>();
  label->setText(text);
  label->setFont(gfx::Font::system(size));
  label->setTextColor(colour);
  return label;
}

// "%@￥/" in 16 points, "%@$" in 14, both "#999999".
std::shared_ptr<ui::Label> moneyLabel(const QString& yuan, const QString& dollars) {
  gfx::TextAttributes large;
  large.font = gfx::Font::system(16);
  large.foregroundColor = hex("#999999");
  gfx::TextAttributes small = large;
  small.font = gfx::Font::system(14);
  auto label = ui::View::create<ui::Label>();
  label->setAttributedText(NSAttributedStringHelp::attrTextFromStrs(
      {yuan + QStringLiteral("￥/"), dollars + QStringLiteral("$")}, {large, small}));
  return label;
}

QSizeF fitted(const ui::View& view) {
  return view.sizeThatFits(QSizeF(10000, 10000));
}

// Places `view` at its fitting size with its left edge at `left`, centred on `centreY`.
void placeFrom(ui::View& view, double left, double centreY, double maxWidth = 10000) {
  QSizeF size = fitted(view);
  // Just the width is capped: the height stays that of the uncapped fit, so a long value keeps its
  // height and its centring.
  size.setWidth(std::min(size.width(), maxWidth));
  view.setFrame(QRectF(left, centreY - size.height() / 2, size.width(), size.height()));
}

}  // namespace

// The bonus is cut before it is used again, so the credited sums build on the bonus as displayed,
// while the paid amounts enter them uncut. With 100 dollars, 650 yuan, a rate of 6.5 and a bonus
// text of "10", the bonus is 65 yuan and the credit 110 dollars and 715 yuan. Missing fields count
// as 0.
QVRemitDetailView::Figures QVRemitDetailView::onlineFigures(const QVDeposit& deposit) {
  const double yuan = deposit.rmb_amount.value_or(0);
  const double dollars = deposit.amount.value_or(0);
  const double rate = deposit.usd_rate.value_or(0);
  Figures figures;
  figures.paidYuan = cut(yuan);
  figures.paidDollars = cut(dollars);
  figures.bonusDollars = NSStringExtension::bonusWithDollar(
      deposit.amount ? QVQuoteText::plainNumber(*deposit.amount) : QString());
  const double bonusDollars = NSStringExtension::doubleValue(figures.bonusDollars);
  figures.bonusYuan = cut(bonusDollars * rate);
  figures.creditedDollars = cut(dollars + bonusDollars);
  figures.creditedYuan = cut(yuan + NSStringExtension::doubleValue(figures.bonusYuan));
  return figures;
}

QVRemitDetailView::QVRemitDetailView(std::shared_ptr<QVDepositModel> depositModel)
    : depositModel_(std::move(depositModel)) {}

QVRemitDetailView::~QVRemitDetailView() = default;

// finish_ is made before the deposit is looked at, so finishButtonAddTarget() also works with a
// missing deposit or another payment type. It does need this method to have run.
void QVRemitDetailView::initialize() {
  ui::View::initialize();
  setBackgroundColor(Qt::white);
  scroll_ = ui::View::create<ui::ScrollView>();
  scroll_->setShowsVerticalScrollIndicator(false);
  addSubview(scroll_);
  content_ = ui::View::create<ui::View>();
  scroll_->addSubview(content_);

  finish_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  finish_->setTitle(QStringLiteral("完成"), ui::ControlState::Normal);
  UIButtonBackground::setupBackground(*finish_);
  content_->addSubview(finish_);

  const auto deposit = depositModel_ ? depositModel_->deposit : nullptr;
  if (!deposit || !deposit->payment_type) return;
  if (*deposit->payment_type == QVPaymentType::UnionPay) {
    // form_ has to be set before the setup call, because addRow() reads it to choose the title
    // size.
    form_ = QVPaymentType::UnionPay;
    setupOnlineResult(*deposit);
  } else if (*deposit->payment_type == QVPaymentType::Alipay ||
             *deposit->payment_type == QVPaymentType::BankCard) {
    form_ = *deposit->payment_type;
    setupSlip(*deposit, form_ == QVPaymentType::Alipay);
  }
}

void QVRemitDetailView::finishButtonAddTarget(std::function<void()> action) {
  finish_->addTarget(ui::ControlEvent::TouchUpInside,
                     [action = std::move(action)](ui::Control&, const ui::Event*) {
                       if (action) action();
                     });
}

// --- Building

std::shared_ptr<ui::View> QVRemitDetailView::addLine() {
  auto line = ui::View::create<ui::View>();
  line->setBackgroundColor(hex("#dddddd"));
  content_->addSubview(line);
  return line;
}

// The returned reference points into rows_ and is valid until the next addRow() call, which may
// reallocate the vector. setupSlip() therefore attaches the copy button in the same statement.
QVRemitDetailView::Row& QVRemitDetailView::addRow(const QString& title,
                                                  std::shared_ptr<ui::View> value, bool line) {
  const bool slip = form_ != QVPaymentType::UnionPay;
  Row row;
  row.title = makeLabel(title, slip && smallScreen() ? 12 : 15, hex("#222222"));
  content_->addSubview(row.title);
  row.value = std::move(value);
  content_->addSubview(row.value);
  if (line) row.line = addLine();
  rows_.push_back(row);
  return rows_.back();
}

// Takes a member function so that one builder serves copyNo() and copyRm(). The button gets no
// frame here: layoutSlip() places it through Row::copy, so a button not stored in a row would stay
// unplaced.
std::shared_ptr<ui::Button> QVRemitDetailView::addCopyButton(void (QVRemitDetailView::*action)()) {
  auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  button->setTitle(QStringLiteral("复制"), ui::ControlState::Normal);
  button->setTitleColor(QVTool::redColor(), ui::ControlState::Normal);
  button->titleLabel()->setFont(gfx::Font::system(15));
  button->layer().setCornerRadius(2);
  button->layer().setBorderWidth(1);
  button->layer().setBorderColor(QVTool::redColor());
  button->addTarget(weak_from_this(), ui::ControlEvent::TouchUpInside,
                    [this, action](ui::Control&, const ui::Event*) { (this->*action)(); });
  content_->addSubview(button);
  return button;
}

// texts and red run in parallel, one flag for one piece of text: {false, true} gives a grey piece
// followed by a red one. The note also joins notes_, whose order is the order on the sheet.
std::shared_ptr<QVBulletNote> QVRemitDetailView::addNote(const QStringList& texts,
                                                         const std::vector<bool>& red) {
  std::vector<QColor> colours;
  for (const bool isRed : red)
    colours.push_back(isRed ? QVTool::redColor() : hex("#999999"));
  auto note = ui::View::create<QVBulletNote>(texts, colours, 13);
  content_->addSubview(note);
  notes_.push_back(note);
  return note;
}

void QVRemitDetailView::setupOnlineResult(const QVDeposit& deposit) {
  title_ =
      makeLabel(deposit.DPin_faild ? QStringLiteral("支付失败") : QStringLiteral("您已支付成功"),
                18, QVTool::redColor());
  content_->addSubview(title_);
  // A hidden button still gets its frame in layoutSubviews(), so it counts towards the content
  // height after a failed payment too.
  finish_->setHidden(deposit.DPin_faild);
  topLines_ = {addLine(), addLine()};
  const Figures figures = onlineFigures(deposit);
  addRow(QStringLiteral("支付"), moneyLabel(figures.paidYuan, figures.paidDollars), false);
  addRow(QStringLiteral("赠金"), moneyLabel(figures.bonusYuan, figures.bonusDollars), false);
  addRow(QStringLiteral("到账"), moneyLabel(figures.creditedYuan, figures.creditedDollars), false);
  addNote({QStringLiteral("当前汇率："),
           QStringLiteral("%1人民币/美元")
               .arg(deposit.usd_rate ? QVQuoteText::plainNumber(*deposit.usd_rate) : QString())},
          {false, true});
}

void QVRemitDetailView::setupSlip(const QVDeposit& deposit, bool alipay) {
  const rt::RemittanceAccount& account = QVFundsSettings::remittance();
  const double valueSize = smallScreen() ? 13 : 16;
  const auto value = [valueSize](const QString& text) {
    return makeLabel(text, valueSize, hex("#212121"));
  };
  noLabel_ = value(alipay ? account.alipayAccount : account.accountNumber);
  addRow(alipay ? QStringLiteral("支付宝") : QStringLiteral("收款账号"), noLabel_, true).copy =
      addCopyButton(&QVRemitDetailView::copyNo);
  remarkLabel_ = value(deposit.account_number.value_or(QString()));
  addRow(QStringLiteral("转账备注"), remarkLabel_, true).copy =
      addCopyButton(&QVRemitDetailView::copyRm);
  addRow(QStringLiteral("开户姓名"), value(account.accountName), true);
  if (!alipay) addRow(QStringLiteral("开户行"), value(account.branch), true);
  addRow(
      QStringLiteral("汇款金额"),
      value(QStringLiteral("%1人民币/%2美元")
                .arg(deposit.rmb_amount ? QVQuoteText::plainNumber(*deposit.rmb_amount) : QString(),
                     cut(deposit.amount.value_or(0)))),
      true);
  if (alipay) {
    qr_ = ui::View::create<ui::ImageView>(QVFundsSettings::remittanceQRImage());
    qr_->setUserInteractionEnabled(true);
    auto press = std::make_shared<ui::LongPressGestureRecognizer>();
    press->setMinimumPressDuration(0.5);
    press->setNumberOfTouchesRequired(1);
    press->addTarget(weak_from_this(), [this](ui::GestureRecognizer& recognizer) {
      // A press passes through several states; reacting to Began alone opens one sheet per press,
      // while the finger is still down.
      if (recognizer.state() == ui::GestureRecognizer::State::Began) showSheet();
    });
    qr_->addGestureRecognizer(press);
    addRow(QStringLiteral("扫码支付"), qr_, false);
  }
  addNote({alipay ? QStringLiteral("请您登录您的支付宝") : QStringLiteral("请您登录您的网上银行"),
           QStringLiteral("在24小时内进行手动汇款")},
          {false, true});
  addNote({QStringLiteral("当前汇率："),
           QStringLiteral("%1人民币/美元")
               .arg(deposit.usd_rate ? QVQuoteText::plainNumber(*deposit.usd_rate) : QString())},
          {false, true});
  addNote({QStringLiteral("请务必在汇款附言中填写您的"), QStringLiteral("转账备注"),
           QStringLiteral("信息")},
          {false, true, false});
}

QStringList QVRemitDetailView::rowTitles() const {
  QStringList titles;
  for (const Row& row : rows_)
    titles << row.title->text();
  return titles;
}

// --- Layout: one chain from the top down to the finish button

void QVRemitDetailView::layoutSubviews() {
  const QRectF area = bounds();
  scroll_->setFrame(area);
  const double width = area.width();
  double height = 0;
  if (form_ == QVPaymentType::UnionPay)
    height = layoutOnlineResult(width);
  else if (form_ == QVPaymentType::Alipay || form_ == QVPaymentType::BankCard)
    height = layoutSlip(width);
  // Without a form there is nothing above the button, so it sits at the top. Otherwise a form
  // height of 400 puts the button at 400 to 444 and makes the content 469 high.
  const double finishTop = form_ < 0 ? 0 : height;
  finish_->setFrame(QRectF(kSide, finishTop, width - 2 * kSide, kButtonHeight));
  const double contentHeight = finish_->frame().bottom() + 25;
  content_->setFrame(QRectF(0, 0, width, contentHeight));
  scroll_->setContentSize(QSizeF(width, contentHeight));
}

// Returns the y at which the finish button starts. The title's top is at 34: half its height is
// added because placeFrom() takes a centre.
double QVRemitDetailView::layoutOnlineResult(double width) {
  placeFrom(*title_, kLabelLeft, 34 + fitted(*title_).height() / 2);
  topLines_[0]->setFrame(QRectF(kSide, title_->frame().bottom() + 21, width - 2 * kSide, 0.4));
  double top = topLines_[0]->frame().bottom() + 35;
  for (const Row& row : rows_) {
    const double centre = top + fitted(*row.title).height() / 2;
    placeFrom(*row.title, kLabelLeft, centre);
    // Values end 25 points from the right edge and share the title's centre. The next row is
    // measured from the title, not from the value: a title 18 high moves top by 58.
    const QSizeF value = fitted(*row.value);
    row.value->setFrame(QRectF(width - 25 - value.width(), centre - value.height() / 2,
                               value.width(), value.height()));
    top = row.title->frame().bottom() + 40;
  }
  // rows_.back() and notes_.front() need non-empty vectors, which setupOnlineResult() provides.
  // The line hangs 25 below the last title, independent of the 40 already added to top.
  topLines_[1]->setFrame(
      QRectF(kSide, rows_.back().title->frame().bottom() + 25, width - 2 * kSide, 0.4));
  const auto& note = notes_.front();
  const double noteWidth = width - 25;
  note->setFrame(
      QRectF(0, topLines_[1]->frame().bottom() + 35, noteWidth, note->heightForWidth(noteWidth)));
  return note->frame().bottom() + 35;
}

// Keeps two running positions: top, where the next row starts, and belowRows, where the notes
// start if no further row follows. With a title 18 high at 36, the line runs from 75 to 75.4, the
// next row starts at 98.4 and belowRows is 92.4.
double QVRemitDetailView::layoutSlip(double width) {
  double top = 36;
  double belowRows = 0;
  for (const Row& row : rows_) {
    const double centre = top + fitted(*row.title).height() / 2;
    placeFrom(*row.title, kLabelLeft, centre);
    // On the bank slip qr_ is null and the row values are not, so this branch is skipped there.
    // The picture starts level with its title and is centred on the full width rather than placed
    // in the value column.
    if (row.value == qr_) {
      const QSizeF picture = fitted(*qr_);
      qr_->setFrame(QRectF((width - picture.width()) / 2, top, picture.width(), picture.height()));
      top = qr_->frame().bottom();
      belowRows = top + 62;
      continue;
    }
    double valueRight = width - kSide;
    // A value must end 5 points before its copy button. At a width of 320 the button starts at
    // 238, which leaves 133 points for the value; without a button it has 205.
    if (row.copy) {
      row.copy->setFrame(
          QRectF(width - 23 - kCopyWidth, centre - kCopyHeight / 2, kCopyWidth, kCopyHeight));
      valueRight = row.copy->frame().left() - 5;
    }
    placeFrom(*row.value, kSlipValueLeft, centre, valueRight - kSlipValueLeft);
    if (row.line) {
      row.line->setFrame(QRectF(kSide, row.title->frame().bottom() + 21, width - 2 * kSide, 0.4));
      top = row.line->frame().bottom() + 23;
      belowRows = row.line->frame().bottom() + 17;
    }
  }
  const double noteWidth = width - 25;
  double noteTop = belowRows;
  for (const auto& note : notes_) {
    note->setFrame(QRectF(0, noteTop, noteWidth, note->heightForWidth(noteWidth)));
    noteTop = note->frame().bottom() + 18;
  }
  return notes_.back()->frame().bottom() + (form_ == QVPaymentType::Alipay ? 35 : 20);
}

// --- Actions

void QVRemitDetailView::copyNo() {
  // noLabel_ is set by setupSlip() alone, so this does nothing in the other forms.
  if (noLabel_) QVFundsActions::copyText(noLabel_->text());
}

void QVRemitDetailView::copyRm() {
  if (remarkLabel_) QVFundsActions::copyText(remarkLabel_->text());
}

void QVRemitDetailView::showSheet() {
  sheet_ = ui::ActionSheet::create(
      QString(), std::static_pointer_cast<QVRemitDetailView>(shared_from_this()),
      QStringLiteral("取消"), QString(), {QStringLiteral("保存到相册")});
  sheet_->show();
}

void QVRemitDetailView::actionSheetClickedButtonAtIndex(ui::ActionSheet& sheet, int buttonIndex) {
  // Dropping sheet_ may destroy the object behind the reference, so from here on just buttonIndex
  // is read. Index 0 is the save entry; other indices do nothing more.
  if (&sheet == sheet_.get()) sheet_.reset();
  if (buttonIndex == 0)
    QVFundsActions::saveQRImage(QStringLiteral("保存成功"), QStringLiteral("保存失败"));
}
