#include "app/base/QVHeadView.h"

#include <QUrl>

#include "app/api/QVUser.h"
#include "app/api/QVUserModel.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/widgets/UIViewExtension.h"
#include "app/session/QVLogin.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/web/web_image.h"

namespace {

const QString kDefaultHead = QStringLiteral("qv_head_round");

}  // namespace

void QVHeadView::initialize() {
  auto headView = View::create<ui::ImageView>(bounds());
  headView->setBackgroundColor(Qt::transparent);
  addSubview(headView);
  headView_ = headView;

  showAvatar(QVLogin::isLoginState() ? QVLogin::getUserInfor()->avatar_url : std::nullopt);

  auto button = View::create<ui::Button>(ui::ButtonType::Custom, bounds());
  addSubview(button);
  button_ = button;

  QVBind::notification(QVNotes::LoginStateChange, this, &QVHeadView::loginStateDidChange);
  QVBind::notification(QVNotes::UserInforEdit, this, &QVHeadView::userInforDidChange);
}

void QVHeadView::layoutSubviews() {
  if (const auto headView = headView_.lock()) headView->setFrame(bounds());
  if (const auto button = button_.lock()) button->setFrame(bounds());
}

void QVHeadView::loginStateDidChange(const QVLoginStateChange& change) {
  updateImage(change.userModel);
}

void QVHeadView::userInforDidChange(const std::shared_ptr<QVUserModel>& userModel) {
  updateImage(userModel);
}

void QVHeadView::updateImage(const std::shared_ptr<QVUserModel>& userModel) {
  const auto user = userModel ? userModel->user : nullptr;
  showAvatar(user ? user->avatar_url : std::nullopt);
}

void QVHeadView::showAvatar(const std::optional<QString>& address) {
  const auto headView = headView_.lock();
  if (!headView) return;
  if (address && !address->isEmpty()) {
    ui::setImageWithURL(*headView, QUrl(*address), gfx::Image(), net::kImageRetryFailed);
  } else {
    headView->setImage(gfx::Image::named(kDefaultHead));
  }
}

// --- QVHeadButton

void QVHeadButton::initialize() {
  QVHeadView::initialize();
  setFrame(fixedFrame());
  UIViewExtension::setupCorners(*this, 17);
  layer().setBorderColor(Qt::white);
  layer().setBorderWidth(1);
}

void QVHeadButton::frameDidChange() {
  const QRectF fixed = fixedFrame();
  if (frame() != fixed) setFrame(fixed);
}
