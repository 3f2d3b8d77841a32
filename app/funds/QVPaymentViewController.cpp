/*
 * Lists the channels of the deposit options and takes the chosen one further, either to the
 * container's next step or through an online payment. setDepositData fills the rows, building the
 * views if there is no table yet, and selectCode keeps the choice in paymentTag_, which nextStep
 * reads to pick the path. The online path runs from payOnline through dinPayWithOrderID and the
 * plug-in to paymentResult, whose alert moves the container on. paying_ is held across both
 * requests, so that a second tap cannot start a parallel payment.
 */
#include "app/funds/QVPaymentViewController.h"

#include "app/api/QVDeposit.h"
#include "app/api/QVDepositTool.h"
#include "app/core/QVBind.h"
#include "app/core/QVHUD.h"
#include "app/core/QVTool.h"
#include "app/funds/QVDinpayHandOver.h"
#include "app/funds/QVFundsTexts.h"
#include "app/funds/QVPayViewController.h"
#include "app/funds/QVPaymentCell.h"
#include "platform/runtime/device.h"
#include "platform/services/payment.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/layers/layer.h"

namespace {

// Index is the row, value the position in payment_types, so the online channel comes first.
constexpr int kRowOrder[] = {3, 0, 1, 2};
constexpr double kButtonArea = 75;
constexpr double kSide = 15;

}  // namespace

QVPaymentViewController::QVPaymentViewController(std::weak_ptr<QVPayViewController> father)
    : father_(std::move(father)) {}

QVPaymentViewController::~QVPaymentViewController() = default;

void QVPaymentViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  paymentTag_ = QVPaymentType::UnionPay;
  view()->setBackgroundColor(Qt::white);
}

void QVPaymentViewController::setDepositData(std::shared_ptr<QVDepositNew> options) {
  depositData_ = std::move(options);
  const int count = depositData_ ? static_cast<int>(depositData_->payment_types.size()) : 0;
  rowPositions_.clear();
  // Positions the options lack are skipped: two entries give rows 0, 1.
  for (const int position : kRowOrder)
    if (position < count) rowPositions_.push_back(position);
  // Padding keeps the row count equal to the entry count: six entries give 3, 0, 1, 2, 0, 0.
  while (static_cast<int>(rowPositions_.size()) < count)
    rowPositions_.push_back(0);
  // Later options find the table in place and only reload it, so the button and table are not
  // added twice.
  if (!tableView_.lock()) layoutView();
  if (const auto table = tableView()) table->reloadData();
}

void QVPaymentViewController::layoutView() {
  const QSizeF screen = rt::Device::current().screenSize();
  // Table and button share this height: on a screen 667 high it is 489, the table ends at 414 and
  // the button spans 420 to 464.
  const double height = screen.height() - 178;
  auto table = ui::View::create<ui::TableView>(QRectF(0, 0, screen.width(), height - kButtonArea),
                                               ui::TableViewStyle::Plain);
  const auto self = std::static_pointer_cast<QVPaymentViewController>(shared_from_this());
  table->setDataSource(self);
  table->setDelegate(self);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setTableFooterView(ui::View::create<ui::View>());
  view()->addSubview(table);
  // The view hierarchy owns the table and the button; the fields are weak and must be locked
  // before use.
  tableView_ = table;

  auto next = ui::View::create<ui::Button>(
      ui::ButtonType::Custom, QRectF(kSide, height - 25 - 44, screen.width() - 2 * kSide, 44));
  next->setTitle(QStringLiteral("去充值"), ui::ControlState::Normal);
  next->setTitleColor(Qt::white, ui::ControlState::Normal);
  next->setBackgroundColor(QVTool::redColor());
  next->layer().setCornerRadius(5);
  QVBind::control(*next, ui::ControlEvent::TouchUpInside, this, &QVPaymentViewController::nextStep);
  view()->addSubview(next);
  nextBtn_ = next;
}

// --- The list

int QVPaymentViewController::numberOfRowsInSection(ui::TableView&, int) {
  return static_cast<int>(rowPositions_.size());
}

double QVPaymentViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return QVPaymentCell::kHeight;
}

std::shared_ptr<ui::TableViewCell> QVPaymentViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  auto cell = QVPaymentCell::cellWithTableView(tableView);
  // Past this check depositData_ is not null, because rowPositions_ gets entries only from options
  // that were set.
  if (path.row < 0 || path.row >= static_cast<int>(rowPositions_.size())) return cell;
  const int position = rowPositions_[static_cast<std::size_t>(path.row)];
  const QStringList& entry = depositData_->payment_types[static_cast<std::size_t>(position)];
  cell->setInfor(entry);
  // An entry without a code gets -1, which differs from the starting choice, so it is first drawn
  // unmarked.
  const long long code = entry.size() > 1 ? entry.at(1).toLongLong() : -1;
  cell->setSelectState(code == paymentTag_);
  // The table keeps the cell and the cell keeps this block, so a strong capture would tie the
  // controller into a cycle with its own view.
  cell->setSelectBlock([weak = weak_from_this(), code] {
    if (const auto self = std::static_pointer_cast<QVPaymentViewController>(weak.lock()))
      self->selectCode(code);
  });
  return cell;
}

// Only visible cells are updated here; a row scrolled in later takes its mark from paymentTag_ in
// cellForRowAtIndexPath. With 3 chosen, a tap on code 0 clears row 3 and sets row 0. A tap on the
// row already chosen first flips its own mark off, and this loop sets it again, so a choice cannot
// be tapped away.
void QVPaymentViewController::selectCode(long long code) {
  paymentTag_ = code;
  const auto table = tableView();
  if (!table) return;
  for (const auto& visible : table->visibleCells()) {
    if (const auto row = std::dynamic_pointer_cast<QVPaymentCell>(visible)) {
      const QStringList& infor = row->infor();
      row->setSelectState(infor.size() > 1 && infor.at(1).toLongLong() == code);
    }
  }
}

// --- Paying

void QVPaymentViewController::nextStep() {
  // payType() reports this copy, so it follows the button and not each change of the mark.
  payType_ = paymentTag_;
  if (depositModel_ && depositModel_->deposit) depositModel_->deposit->payment_type = paymentTag_;
  switch (paymentTag_) {
    case QVPaymentType::Alipay:
    case QVPaymentType::BankCard:
      if (const auto father = fatherVc()) father->setPayProcessState(2);
      break;
    case QVPaymentType::UnionPay:
      payOnline();
      break;
    default:
      break;
  }
}

void QVPaymentViewController::payOnline() {
  // The amount and any earlier deposit id come from the model, so without it there is nothing to
  // pay.
  if (!depositModel_ || !depositModel_->deposit) return;
  // An empty result means an earlier attempt still has the hold, and this tap is dropped.
  auto paying = kit_.hold(QVAction::Deposit);
  if (!paying) return;
  paying_ = std::move(paying);
  // A deposit made by an earlier tap whose order did not come: fetch its order again.
  if (depositModel_->deposit->id) {
    dinPayWithOrderID(depositModel_->deposit->id);
    return;
  }
  kit_.request()
      .progress(QStringLiteral("正在发送在线支付请求..."))
      .finally([this] {
        // When the created deposit has led on to its order fetch, the hold belongs to that request
        // and ends in its finally. In the other cases, such as a failed creation, it ends here so
        // that the user can tap again.
        if (!fetchingOrder_) paying_.reset();
      })
      .send(
          QVDepositTool::depositsWithPayment_type, QVPaymentType::UnionPay, std::nullopt,
          std::nullopt, std::nullopt, depositModel_->deposit->rmb_amount.value_or(0),
          [this](int, const net::HeaderFields&, std::shared_ptr<QVDepositModel> created) {
            QVHUD::dismiss();
            if (!created || !created->deposit) return;
            // Stored before the order is asked for: if that fetch fails, the next tap finds this
            // id and does not create a second deposit.
            depositModel_ = std::move(created);
            dinPayWithOrderID(depositModel_->deposit->id);
          },
          [](int status, const net::HeaderFields*, std::shared_ptr<QVError>, const net::Error&) {
            QVFundsTexts::showErrorCode(QVFundsTexts::kCreateDeposit, status);
          },
          nullptr);
}

void QVPaymentViewController::dinPayWithOrderID(std::optional<qint64> depositID) {
  // An id that is not a positive whole number names no deposit: nothing is asked for it.
  if (!depositID || *depositID <= 0) {
    // No request follows, so no finally would release the hold, and later taps would be refused.
    paying_.reset();
    return;
  }
  // Set before sending, because this can run inside payOnline's success handler, whose finally
  // checks the flag.
  fetchingOrder_ = true;
  kit_.request()
      .finally([this] {
        fetchingOrder_ = false;
        paying_.reset();
      })
      .send(
          QVDepositTool::dinPayWithID, *depositID,
          [this](int, const net::HeaderFields&, std::shared_ptr<DinpayOptions> result) {
            const auto father = fatherVc();
            // The user may have left while the order was on its way, so the plug-in starts only if
            // the container still exists and still shows this controller.
            if (!result || !result->options || !father || !isCurrentStep()) return;
            QVDinpayHandOver::start(
                *result->options, father->fadeVc(),
                QVBind::block<const QString&>(this, &QVPaymentViewController::paymentResult));
          },
          [](int status, const net::HeaderFields*, std::shared_ptr<QVError>, const net::Error&) {
            QVFundsTexts::showErrorCode(QVFundsTexts::kOrder, status);
          },
          nullptr);
}

bool QVPaymentViewController::isCurrentStep() const {
  const auto father = fatherVc();
  return father && father->childVc().get() == this;
}

void QVPaymentViewController::paymentResult(const QString& result) {
  // The fade controller served only to present the plug-in, so it is released for every answer,
  // before the alert is shown.
  if (const auto father = fatherVc()) father->releaseFadeVc();
  QString message;
  if (result == svc::Payment::kSuccess)
    message = QStringLiteral("支付成功");
  else if (result == svc::Payment::kCancel)
    message = QStringLiteral("用户取消支付");
  else if (result == svc::Payment::kFail)
    message = QStringLiteral("支付失败");
  // A payment counts as paid only on "success": an unknown or empty answer is not one.
  if (result != svc::Payment::kSuccess && depositModel_ && depositModel_->deposit)
    depositModel_->deposit->DPin_faild = true;
  // Kept in a field so that the delegate call can tell this alert from others.
  resultAlert_ =
      ui::AlertView::create(QStringLiteral("提示"), message,
                            std::static_pointer_cast<QVPaymentViewController>(shared_from_this()),
                            QStringLiteral("确定"));
  resultAlert_->show();
}

void QVPaymentViewController::alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) {
  if (&alert != resultAlert_.get()) return;
  resultAlert_.reset();
  if (buttonIndex != alert.cancelButtonIndex()) return;
  // The container moves on after any confirmed answer, failure and cancellation included;
  // DPin_faild carries the difference.
  if (const auto father = fatherVc()) father->setPayProcessState(3);
}
