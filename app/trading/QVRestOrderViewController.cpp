/*
 * Builds the stop order form as one table of ten rows, checks the input and sends one or two
 * orders. Rows are built when the table asks for them, and their controls are kept in members that
 * the handlers read later. Quantity edits go through numChange, which limits them to the holding
 * and passes a signed count to both price editors. Submitting runs reverseCloseOut, judgeCommit,
 * the confirmation alert, then sendStops, which validates again before sending. Each answer lands
 * in stopAnswered, which counts pendingStops_ down and settles the outcome once, at zero.
 */
#include "app/trading/QVRestOrderViewController.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "app/api/QVOrder.h"
#include "app/api/QVOrderTool.h"
#include "app/api/QVPositions.h"
#include "app/core/GoogleAnalyticsManager.h"
#include "app/core/NSAttributedStringHelp.h"
#include "app/core/QVBind.h"
#include "app/core/QVHUD.h"
#include "app/core/QVModel.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/UIBarButtonItemExtension.h"
#include "app/core/widgets/UIButtonBackground.h"
#include "app/trading/QVConfirmAlert.h"
#include "app/trading/QVHoldingFigures.h"
#include "app/trading/QVPusherManger.h"
#include "app/trading/QVRadioView.h"
#include "app/trading/QVSurplusView.h"
#include "app/trading/QVTradingLabels.h"
#include "app/trading/QVTransDetailCell.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/text/text_field.h"
#include "platform/ui/views/constraint.h"
#include "platform/ui/views/keyboard.h"

namespace {

// Indexed by table row, so the order must match the cases in buildRow. The two entries of 10 are
// the grey gaps, rows 2 and 6.
constexpr double kRowHeights[QVRestOrderViewController::kRowCount] = {58, 48, 10, 88,  80,
                                                                      80, 10, 64, 120, 49};
// Height kept free for the title at the top of an editor row. In a row 80 high the centre is at
// 40; a title offset of −25 puts its middle at 15, half of this band, and leaves 50 for the editor
// below.
constexpr double kEditorBand = 30;
// Marks the line added by addSplitLine so that it can be found again on a reused cell.
constexpr int kSplitLineTag = 4001;
// Distance the table moves up while the stop-loss price is being edited.
constexpr double kRaise = 64;

double screenWidth() {
  return rt::Device::current().screenSize().width();
}

QColor lineColor() {
  return QVTool::colorWithHexString(QStringLiteral("#dddddd"));
}

// A stop price as the user typed it: digits with one optional point, read in the C locale;
// nothing for any other text.
std::optional<double> typedPrice(const std::optional<QString>& text) {
  static const QRegularExpression kDecimal(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
  if (!text || !kDecimal.match(*text).hasMatch()) return std::nullopt;
  bool ok = false;
  const double value = QLocale::c().toDouble(*text, &ok);
  // A run of digits too long for a double passes the pattern, so overflow has to be caught here.
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The offset is measured from the row's vertical centre; negative values move the title up.
void addRowTitle(ui::View& content, const QString& title, double centerOffset) {
  auto label = QVTradingLabels::add(content, QVTool::colorWithHexString(QStringLiteral("#262626")));
  QVTradingLabels::fit(*label, title, 16);
  label->makeConstraints([centerOffset](ui::ConstraintMaker& make) {
    make.left().equalTo(15);
    make.centerY().equalTo(centerOffset);
  });
}

void addSplitLine(ui::View& content) {
  // The holding's cell comes here every time it is filled, including after reuse. Without this
  // check each pass would put one more line on top of the last.
  if (content.viewWithTag(kSplitLineTag)) return;
  auto line = ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("qv_spit_line")));
  line->setTag(kSplitLineTag);
  content.addSubview(line);
  line->makeConstraints([](ui::ConstraintMaker& make) {
    make.left().equalTo(25);
    make.bottom().equalTo(0);
    make.width().equalTo(screenWidth() - 50);
    make.height().equalTo(1);
  });
}

// Unlike addSplitLine this has no guard against a second line, so call it only on a newly built
// cell, as buildRow does.
void addBottomLine(ui::View& content) {
  auto line = ui::View::create<ui::View>();
  line->setBackgroundColor(lineColor());
  content.addSubview(line);
  line->makeConstraints([](ui::ConstraintMaker& make) {
    make.left().right().bottom().equalTo(0);
    make.height().equalTo(0.5);
  });
}

}  // namespace

// The alert exists for the whole life of the controller, which is why the destructor and
// reverseCloseOut use it without a null check.
QVRestOrderViewController::QVRestOrderViewController() : confirmation_(QVConfirmAlert::create()) {}

QVRestOrderViewController::~QVRestOrderViewController() {
  confirmation_->dismiss();
  // The progress display is reached through static calls and does not go away with this view. The
  // count makes sure it is taken down only when this screen still has stops unanswered, not when
  // another screen is showing it.
  if (pendingStops_ > 0) QVHUD::dismiss();
  if (const auto& root = viewIfLoaded()) root->endEditing(true);
}

// Creates the table on first use. shared_from_this requires the controller to be owned by a
// shared_ptr already, so this must not be called from the constructor.
std::shared_ptr<ui::TableView> QVRestOrderViewController::tableView() {
  if (!tableView_) {
    tableView_ = ui::View::create<ui::TableView>(QRectF(), ui::TableViewStyle::Plain);
    tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    tableView_->setBackgroundColor(Qt::transparent);
    tableView_->setTableFooterView(ui::View::create<ui::View>());
    tableView_->setAllowsSelection(false);
    const auto self = std::static_pointer_cast<QVRestOrderViewController>(shared_from_this());
    // The controller owns the table, so the table gets weak pointers back; strong ones would form
    // a cycle and keep both alive.
    tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
    tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  }
  return tableView_;
}

void QVRestOrderViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  isChange_ = false;
  view()->setBackgroundColor(Qt::white);
  navigationItem()->setTitle(QStringLiteral("止盈/止损"));
  navigationItem()->setLeftBarButtonItem(UIBarButtonItemExtension::barButtonItemWithImageName(
      QStringLiteral("chanel"), QString(), this, &QVRestOrderViewController::dismissVC));
  view()->addSubview(tableView());
  // Must follow addSubview, because the constraints tie the table to its parent view. It also
  // reads isChange_, which was reset above.
  changeViewHeight();
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  QVBind::gesture(*tap, this, &QVRestOrderViewController::killKeyboard);
  view()->addGestureRecognizer(tap);
  QVPusherManger::sharedManager()->connect();
}

void QVRestOrderViewController::viewWillAppear(bool animated) {
  QVViewController::viewWillAppear(animated);
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(QStringLiteral("止盈/止损界面"));
}

// Reloads only the row that shows the holding, so a quantity or price already typed stays in
// place. Before the table exists nothing needs reloading, since the rows read hold_ when they are
// built. Testing the member, not calling tableView(), avoids creating the table here.
void QVRestOrderViewController::setHold(std::shared_ptr<QVHolds> hold) {
  hold_ = std::move(hold);
  if (tableView_)
    tableView_->reloadRowsAtIndexPaths({ui::IndexPath{0, 0}}, ui::TableViewRowAnimation::None);
}

// Size without direction: a short of −3 gives 3. With no holding it is 0, so addNum refuses every
// step and judgeCommit accepts no quantity.
qint64 QVRestOrderViewController::holdingSize() const {
  return hold_ ? std::llabs(QVHoldingFigures::wholeQty(*hold_)) : 0;
}

double QVRestOrderViewController::latestPrice() const {
  return hold_ ? QVHoldingFigures::latestPrice(*hold_) : 0;
}

// Gives nothing when the field is not built yet, is empty or holds anything but digits.
std::optional<qint64> QVRestOrderViewController::quantity() const {
  static const QRegularExpression kDigits(QStringLiteral("^\\d+$"));
  const QString text = numTextField_ ? numTextField_->text() : QString();
  if (!kDigits.match(text).hasMatch()) return std::nullopt;
  bool ok = false;
  const qint64 value = text.toLongLong(&ok);
  // Digits that overflow count as the largest number, not as invalid input. "99999999999999999999"
  // is therefore treated as above the holding: numChange cuts it down and addNum refuses it before
  // adding 1 could overflow.
  return ok ? value : std::numeric_limits<qint64>::max();
}

// --- Table

int QVRestOrderViewController::numberOfRowsInSection(ui::TableView&, int) {
  return kRowCount;
}

double QVRestOrderViewController::heightForRowAtIndexPath(ui::TableView&,
                                                          const ui::IndexPath& path) {
  return path.row >= 0 && path.row < kRowCount ? kRowHeights[path.row] : 0;
}

std::shared_ptr<ui::TableViewCell> QVRestOrderViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  if (path.row == 0) {
    // This row is filled on every request because setHold can replace the holding behind it.
    auto cell = QVTransDetailCell::cellWithTableView(tableView);
    addSplitLine(*cell->contentView());
    cell->fillCellWithQvHolds(hold_);
    return cell;
  }
  // Each remaining row has an identifier of its own, so a dequeued cell is the same row with its
  // typed text intact. A shared identifier could hand the quantity cell to the row of a price
  // editor.
  const QString identifier = QStringLiteral("cellID%1").arg(path.row);
  if (auto cell = tableView.dequeueReusableCellWithIdentifier(identifier)) return cell;
  return buildRow(path.row);
}

// Builds a row once and stores its controls in the members the handlers use. Those members are
// null until their row has been requested, hence the null checks elsewhere. The case numbers must
// agree with kRowHeights and with the row that setHold reloads.
std::shared_ptr<ui::TableViewCell> QVRestOrderViewController::buildRow(int row) {
  auto cell = ui::View::create<ui::TableViewCell>(ui::TableViewCellStyle::Default,
                                                  QStringLiteral("cellID%1").arg(row));
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  cell->setBackgroundColor(Qt::transparent);
  ui::View& content = *cell->contentView();
  const double width = screenWidth();
  switch (row) {
    case 1: {
      addRowTitle(content, QStringLiteral("平均价"), 0);
      auto price = QVTradingLabels::add(content, QVTool::redColor());
      price->setTextAlignment(gfx::TextAlignment::Center);
      // A missing average price shows as 0, and a missing precision means no decimals.
      QVTradingLabels::fit(*price,
                           QVTool::getRoundFloat(hold_ ? hold_->avg_px.value_or(0) : 0,
                                                 hold_ ? hold_->precision.value_or(0) : 0),
                           16, true);
      price->makeConstraints([](ui::ConstraintMaker& make) {
        make.right().equalTo(-15);
        make.centerY().equalTo(0);
      });
      break;
    }
    case 2:
    case 6:
      content.setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#f5f5f5")));
      break;
    case 3:
      addRowTitle(content, QStringLiteral("数量"), 0);
      buildQuantityRow(content);
      addSplitLine(content);
      break;
    case 4:
      addRowTitle(content, QStringLiteral("止盈"), -25);
      buildEditorRow(content, QVSurplusView::kStopProfit);
      break;
    case 5:
      addRowTitle(content, QStringLiteral("止损"), -25);
      buildEditorRow(content, QVSurplusView::kStopLoss);
      break;
    case 7: {
      addRowTitle(content, QStringLiteral("日期"), 0);
      radioView_ = ui::View::create<QVRadioView>();
      // Needed although 0 is already the initial value: this call is what gives the two buttons
      // their selected and unselected look.
      radioView_->setTradeType(0);
      content.addSubview(radioView_);
      radioView_->makeConstraints([width](ui::ConstraintMaker& make) {
        make.right().equalTo(-25);
        make.centerY().equalTo(0);
        make.width().equalTo(width - 100);
        make.height().equalTo(39);
      });
      addSplitLine(content);
      break;
    }
    case 8: {
      auto note = ui::View::create<ui::Label>();
      gfx::TextAttributes red;
      red.font = gfx::Font::system(15);
      red.foregroundColor = QVTool::redColor();
      // Copied before the paragraph style is set, so the spacing has to be assigned to both
      // attribute sets below.
      gfx::TextAttributes grey = red;
      grey.foregroundColor = QVTool::colorWithHexString(QStringLiteral("#666666"));
      gfx::ParagraphStyle spacing;
      spacing.lineSpacing = 5;
      red.paragraphStyle = spacing;
      grey.paragraphStyle = spacing;
      note->setAttributedText(NSAttributedStringHelp::attrTextFromStrs(
          {QStringLiteral("注意:"),
           QStringLiteral(
               "如您手动平仓，请务必手动取消止盈/止损单；如成交了止盈或止损单，请务必取消另"
               "一个！")},
          {red, grey}));
      note->setNumberOfLines(0);
      content.addSubview(note);
      note->makeConstraints([](ui::ConstraintMaker& make) {
        make.top().equalTo(10);
        make.bottom().equalTo(-10);
        make.left().equalTo(15);
        make.right().equalTo(-15);
      });
      break;
    }
    case 9: {
      reverseCloseOutBtn_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
      reverseCloseOutBtn_->setTitle(QStringLiteral("提交"), ui::ControlState::Normal);
      reverseCloseOutBtn_->titleLabel()->setFont(gfx::Font::system(19));
      reverseCloseOutBtn_->setBackgroundColor(
          QVTool::colorWithHexString(QStringLiteral("#1c85d6")));
      UIButtonBackground::setupBackground(*reverseCloseOutBtn_);
      content.addSubview(reverseCloseOutBtn_);
      // Reaches 5 past each side of the row: on a screen 375 wide it runs from −5 to 380.
      reverseCloseOutBtn_->makeConstraints([width](ui::ConstraintMaker& make) {
        make.left().equalTo(-5);
        make.width().equalTo(width + 10);
        make.height().equalTo(49);
        make.centerY().equalTo(0);
      });
      QVBind::control(*reverseCloseOutBtn_, ui::ControlEvent::TouchUpInside, this,
                      &QVRestOrderViewController::reverseCloseOut);
      break;
    }
    default:
      break;
  }
  // Rows 0, 3 and 7 carry the split line instead. Row 4 has neither, so the two price editors read
  // as one block that row 5 closes.
  if (row == 1 || row == 2 || row == 5 || row == 6 || row == 8) addBottomLine(content);
  return cell;
}

// The box is divided into a quarter for minus, a half for the field and a quarter for plus. On a
// screen 375 wide the box is 225, giving 56.25, 112.5 and 56.25.
void QVRestOrderViewController::buildQuantityRow(ui::View& content) {
  const double boxWidth = screenWidth() - 150;
  auto box = ui::View::create<ui::View>();
  box->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#f3f8fe")));
  content.addSubview(box);
  box->makeConstraints([boxWidth](ui::ConstraintMaker& make) {
    make.right().equalTo(-25);
    make.centerY().equalTo(0);
    make.width().equalTo(boxWidth);
    make.height().equalTo(44);
  });
  auto stepButton = [&box](const QString& title, double x, double width) {
    auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom);
    button->setTitle(title, ui::ControlState::Normal);
    button->setTitleColor(Qt::white, ui::ControlState::Normal);
    button->titleLabel()->setFont(gfx::Font::system(30));
    button->setBackgroundColor(QVTool::redColor());
    button->setFrame(QRectF(x, 0, width, 44));
    box->addSubview(button);
    return button;
  };
  const auto minus = stepButton(QStringLiteral("－"), 0, boxWidth / 4);
  QVBind::control(*minus, ui::ControlEvent::TouchUpInside, this,
                  &QVRestOrderViewController::subNum);
  numTextField_ = ui::View::create<ui::TextField>(QRectF(boxWidth / 4, 0, boxWidth / 2, 44));
  numTextField_->setFont(gfx::Font::system(13));
  numTextField_->setTextAlignment(gfx::TextAlignment::Center);
  numTextField_->setKeyboardType(ui::KeyboardType::NumberPad);
  numTextField_->setBackgroundColor(Qt::transparent);
  box->addSubview(numTextField_);
  QVBind::control(*numTextField_, ui::ControlEvent::EditingChanged, this,
                  &QVRestOrderViewController::numChange);
  const auto plus = stepButton(QStringLiteral("＋"), boxWidth * 3 / 4, boxWidth / 4);
  QVBind::control(*plus, ui::ControlEvent::TouchUpInside, this, &QVRestOrderViewController::addNum);
  // The form starts with the whole holding, for example "3" for a short of −3, and the flag limits
  // this to the first build. numChange is not called here, because buildEditorRow gives each
  // editor the same starting count.
  if (!numFilled_) {
    numFilled_ = true;
    numTextField_->setText(QString::number(holdingSize()));
  }
}

// Starts the editor with the holding's signed quantity, negative for a short, the same convention
// numChange follows later. Without a holding the editor gets zeros and an empty currency.
void QVRestOrderViewController::buildEditorRow(ui::View& content, int kind) {
  auto editor = ui::View::create<QVSurplusView>(
      kind, hold_ ? hold_->currency.value_or(QString()) : QString());
  editor->setAverPrice(hold_ ? hold_->avg_px.value_or(0) : 0);
  editor->setNum(hold_ ? QVHoldingFigures::wholeQty(*hold_) : 0);
  content.addSubview(editor);
  editor->makeConstraints([](ui::ConstraintMaker& make) {
    make.top().equalTo(kEditorBand);
    make.left().right().bottom().equalTo(0);
  });
  // Only the lower editor, the stop-loss, reports its changes so that the table can rise; the
  // stop-profit editor gets no block.
  if (kind == QVSurplusView::kStopLoss) {
    editor->setChangeBlock(QVBind::block(this, &QVRestOrderViewController::raiseForLoss));
    lossView_ = editor;
  } else {
    surplusView_ = editor;
  }
}

// Can run on every change: once raised, the same constraints are simply set again. killKeyboard
// brings the table back down.
void QVRestOrderViewController::raiseForLoss() {
  // The raise makes room for the phone's keys; a computer's keyboard takes none.
  if (ui::Keyboard::shared().isHardware()) return;
  isChange_ = true;
  changeViewHeight();
}

void QVRestOrderViewController::changeViewHeight() {
  const double top = isChange_ ? -kRaise : 0;
  // Replaces the previous constraints; adding new ones would leave the old offset in conflict. Top
  // and bottom take the same offset, so the table shifts by 64 without changing its height.
  tableView()->remakeConstraints([top](ui::ConstraintMaker& make) {
    make.top().equalTo(top);
    make.left().right().equalTo(0);
    make.bottom().equalTo(top);
  });
  view()->setNeedsLayout();
}

// Runs on a tap in the view and at the start of a drag. The flag is cleared before
// changeViewHeight, which reads it, and that call is skipped without a loaded view because it uses
// view().
void QVRestOrderViewController::killKeyboard() {
  if (const auto& root = viewIfLoaded()) root->endEditing(true);
  isChange_ = false;
  if (viewIfLoaded()) changeViewHeight();
}

void QVRestOrderViewController::scrollViewWillBeginDragging(ui::ScrollView&) {
  killKeyboard();
}

// --- Quantity

void QVRestOrderViewController::subNum() {
  // Empty or invalid text counts as 0 and so ends in the message below. The lowest value this
  // button can reach is 1.
  const qint64 value = quantity().value_or(0);
  if (value <= 1) {
    QVHUD::showErrorWithStatus(QStringLiteral("数量不能少于1个"));
    return;
  }
  numTextField_->setText(QString::number(value - 1));
  numChange();
}

void QVRestOrderViewController::addNum() {
  // Empty text counts as 0, so the first tap on a holding of 3 gives "1", and a tap at "3" is
  // refused.
  const qint64 value = quantity().value_or(0);
  if (value >= holdingSize()) {
    QVHUD::showErrorWithStatus(QStringLiteral("最多%1个").arg(holdingSize()));
    return;
  }
  numTextField_->setText(QString::number(value + 1));
  numChange();
}

// Runs after typing and after each step button. Only the upper limit is enforced here: with a
// holding of 5, "12" becomes "5". An empty field or a 0 is left alone so the user can go on
// typing, and judgeCommit refuses it at submission.
void QVRestOrderViewController::numChange() {
  std::optional<qint64> value = quantity();
  if (value && *value > holdingSize()) {
    numTextField_->setText(QString::number(holdingSize()));
    value = holdingSize();
  }
  const qint64 count = value.value_or(0);
  // The editors expect the holding's sign: "2" typed for a short is passed on as −2, and invalid
  // text as 0.
  const qint64 signedCount = hold_ && QVHoldingFigures::wholeQty(*hold_) < 0 ? -count : count;
  for (const auto& editor : {surplusView_, lossView_})
    if (editor) editor->setNum(signedCount);
}

// --- Submit

namespace {

// An editor whose row has not been built counts as not set, so it is neither checked nor sent.
bool isSet(const std::shared_ptr<QVSurplusView>& editor) {
  return editor && !editor->sinceTextField()->text().isEmpty();
}

}  // namespace

// Ignores taps while a submission is out. Nothing is sent from here: the alert receives sendStops
// as its action, and both checks come first so the user is not asked to confirm input that would
// be refused.
void QVRestOrderViewController::reverseCloseOut() {
  if (isSubmitting()) return;
  if (!isSet(surplusView_) && !isSet(lossView_)) {
    QVHUD::showErrorWithStatus(QStringLiteral("请输入止盈/止损价格"));
    return;
  }
  if (!judgeCommit()) return;
  confirmation_->ask(
      QStringLiteral("注意"), QVBind::block(this, &QVRestOrderViewController::sendStops), 0,
      QStringLiteral("如您在止盈/止损单成交之前执行手动平仓,则需手动取消止盈止损单!如成交了止盈/"
                     "止损单的其中一个,需手动取消另一个!"));
}

// Stops at the first failure, quantity first, then stop-profit, then stop-loss. An editor left
// empty is skipped. Without a holding the quantity checks always fail, so the price comparisons
// are reached only with a holding present.
bool QVRestOrderViewController::judgeCommit() {
  const auto fail = [](const QString& text) {
    QVHUD::showErrorWithStatus(text);
    return false;
  };
  if (!numTextField_ || numTextField_->text().isEmpty())
    return fail(QStringLiteral("数量不能为空"));
  const auto count = quantity();
  if (!count) return fail(QStringLiteral("请输入合法数量"));
  if (*count < 1) return fail(QStringLiteral("数量不能少于1个"));
  if (*count > holdingSize()) return fail(QStringLiteral("最多%1个").arg(holdingSize()));

  // Read once so that both stops are compared with the same price. For a long at 100, a
  // stop-profit of 100 is refused and 100.5 passes, while a stop-loss needs to be below 100; for a
  // short the directions swap. A price equal to the latest is refused in every case.
  const double latest = latestPrice();
  const bool longHolding = hold_ && QVHoldingFigures::isLong(*hold_);
  if (isSet(surplusView_)) {
    const auto price = typedPrice(surplusView_->stopSurpusPrice());
    if (!price || *price <= 0) return fail(QStringLiteral("止盈输入不合法"));
    if (longHolding && *price <= latest) return fail(QStringLiteral("止盈价应大于最新价"));
    if (!longHolding && *price >= latest) return fail(QStringLiteral("止盈价应小于最新价"));
  }
  if (isSet(lossView_)) {
    const auto price = typedPrice(lossView_->stopLossPrice());
    if (!price || *price <= 0) return fail(QStringLiteral("止损输入不合法"));
    if (longHolding && *price >= latest) return fail(QStringLiteral("止损价应小于最新价"));
    if (!longHolding && *price <= latest) return fail(QStringLiteral("止损价应大于最新价"));
  }
  return true;
}

void QVRestOrderViewController::sendStops() {
  // Checked again because the latest price or the holding may have changed while the alert was
  // open.
  if (!judgeCommit()) return;
  const bool profit = isSet(surplusView_);
  const bool loss = isSet(lossView_);
  const std::optional<double> qty = static_cast<double>(quantity().value_or(0));
  bool productOk = false;
  const qint64 id = productID_.toLongLong(&productOk);
  // An identifier that is not a whole number is passed on as absent, not as 0.
  const std::optional<qint64> productID = productOk ? std::optional<qint64>(id) : std::nullopt;
  // Opposes the holding: 2 for a long, 1 otherwise.
  const qint64 side = hold_ && QVHoldingFigures::isLong(*hold_) ? 2 : 1;
  const qint64 validity = radioView_ ? radioView_->tradeType() : 0;

  kit_.act(QVAction::StopOrder, [&] {
    // The full count is set before the first request goes out. Counting up per request could let
    // an early answer bring it to zero while the second stop was still unsent.
    pendingStops_ = (profit ? 1 : 0) + (loss ? 1 : 0);
    lossPlaced_ = false;
    // Clears the texts of an earlier attempt, which would otherwise be reported again and keep the
    // screen open.
    stopFailures_ = {};
    reverseCloseOutBtn_->setEnabled(false);
    QVHUD::showWithStatus(QString());
    // Sends one stop. A stop-loss goes out as type 3 with its price in the last price argument, a
    // stop-profit as type 2 with its price in the one before; the unused argument stays empty. The
    // callbacks copy the kind and name because they run after this function has returned.
    const auto send = [&](int kind) {
      const bool isLoss = kind == QVSurplusView::kStopLoss;
      const QString name = isLoss ? QStringLiteral("止损") : QStringLiteral("止盈");
      const auto price =
          typedPrice(isLoss ? lossView_->stopLossPrice() : surplusView_->stopSurpusPrice());
      kit_.request()
          .finally([this] { stopAnswered(); })
          .send(
              QVOrderTool::ordersCreatWithQty, qty, productID, side, isLoss ? 3 : 2, validity,
              isLoss ? std::nullopt : price, isLoss ? price : std::nullopt,
              [this, kind](int, const net::HeaderFields&, std::shared_ptr<QVOrderModel>) {
                // A cleared editor no longer passes isSet, so submitting again after a partial
                // failure sends only the stop that failed.
                if (kind == QVSurplusView::kStopLoss) {
                  lossPlaced_ = true;
                  lossView_->clear();
                } else {
                  surplusView_->clear();
                }
              },
              [this, kind, name](int, const net::HeaderFields*, std::shared_ptr<QVError> error,
                                 const net::Error&) {
                const QString text = error && error->error && !error->error->isEmpty()
                                         ? *error->error
                                         : QStringLiteral("下单失败");
                // The kind serves as the array index, so both kind constants must stay within its
                // two entries. Their order is also the order in which failures are listed.
                stopFailures_[kind] = name + QStringLiteral(": ") + text;
              },
              nullptr);
    };
    if (profit) send(QVSurplusView::kStopProfit);
    if (loss) send(QVSurplusView::kStopLoss);
  });
}

void QVRestOrderViewController::stopAnswered() {
  // With two stops out, the first answer takes the count from 2 to 1 and returns; the second
  // reaches 0 and goes on to report for both.
  if (--pendingStops_ > 0) return;
  reverseCloseOutBtn_->setEnabled(true);
  // Named in the form's order, whichever answer came first.
  QStringList failures;
  for (const auto& failure : stopFailures_)
    if (!failure.isEmpty()) failures << failure;
  // One failure is enough to keep the screen open, even if the other stop was placed. The button
  // is enabled again by now, so the user can correct the price and retry.
  if (!failures.isEmpty()) {
    QVHUD::showErrorWithStatus(failures.join(u'\n'));
    return;
  }
  // A stop-profit placed alone gets no message, but the progress display still has to be removed.
  if (lossPlaced_)
    QVHUD::showSuccessWithStatus(QStringLiteral("止损成功"));
  else
    QVHUD::dismiss();
  dismissSelf();
}

// Used after a successful submission. The block runs before the dismissal starts, while this
// controller is still presented.
void QVRestOrderViewController::dismissSelf() {
  if (dismissedBlock_) dismissedBlock_();
  dismissViewControllerAnimated(true);
}

// The close button's path: unlike dismissSelf it leaves the block uncalled, so the presenter is
// not told of a placed order.
void QVRestOrderViewController::dismissVC() {
  dismissViewControllerAnimated(true);
}
