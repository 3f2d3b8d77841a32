/*
 * Hosts a QVRemitDetailView that fills the step's view, and turns a tap on its finish button into
 * a posted notification instead of navigating itself.
 */
#include "app/funds/QVRemitDetailViewController.h"

#include "app/core/QVBind.h"
#include "app/funds/QVFundsNotifications.h"
#include "app/funds/QVRemitDetailView.h"

QVRemitDetailViewController::QVRemitDetailViewController(
    std::weak_ptr<QVPayViewController> father, std::shared_ptr<QVDepositModel> depositModel)
    : father_(std::move(father)), depositModel_(std::move(depositModel)) {}

QVRemitDetailViewController::~QVRemitDetailViewController() = default;

void QVRemitDetailViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  auto sheet = ui::View::create<QVRemitDetailView>(depositModel_);
  sheet->finishButtonAddTarget(QVBind::block(this, &QVRemitDetailViewController::finish));
  view()->addSubview(sheet);
  // Held weakly, so the view hierarchy must already own the sheet when the local pointer goes
  // away; the layout callback checks for null.
  remitDetailView_ = sheet;
}

void QVRemitDetailViewController::viewDidLayoutSubviews() {
  QVViewController::viewDidLayoutSubviews();
  if (const auto sheet = remitDetailView()) sheet->setFrame(view()->bounds());
}

void QVRemitDetailViewController::finish() {
  QVNotify::post(QVFundsNotes::PayPresentationWillPop, this);
}
