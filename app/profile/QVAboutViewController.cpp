/*
 * Places two images and two labels by frames computed once, when the view loads, from the screen
 * size. The images are laid out from the top down and the labels from the bottom up, the host name
 * first because the version is placed above it. Distances and image sizes scale with the screen
 * height, while the text sizes stay at 15 and 16, so the label frames come from measured text.
 */
#include "app/profile/QVAboutViewController.h"

#include <QUrl>

#include "app/core/GoogleAnalyticsManager.h"
#include "app/core/QVTool.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/runtime/settings.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"

QVAboutViewController::QVAboutViewController() = default;

QVAboutViewController::~QVAboutViewController() = default;

void QVAboutViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  const QSizeF screen = rt::Device::current().screenSize();
  // A height of 667 gives k = 1; a height of 736 gives about 1.103, which makes the logo about 254
  // points wide instead of 230.
  const double k = screen.height() / 667;
  const QColor grey = QVTool::colorWithHexString(QStringLiteral("#666666"));
  const auto root = view();
  root->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#f5f5f5")));

  const double logoSide = 230 * k;
  auto logo = ui::View::create<ui::ImageView>(
      QRectF((screen.width() - logoSide) / 2, 90 * k, logoSide, logoSide));
  logo->setImage(gfx::Image::named(QStringLiteral("set_abo_pto")));
  logo->setBackgroundColor(Qt::transparent);
  root->addSubview(logo);
  logoView_ = logo;

  // The top is counted from the logo's top, not its bottom: at k = 1 the name starts at 90 + 283 =
  // 373, which is 53 points below the logo's lower edge at 320.
  auto name = ui::View::create<ui::ImageView>(
      QRectF((screen.width() - 218 * k) / 2, logo->frame().top() + 283 * k, 218 * k, 24 * k));
  name->setImage(gfx::Image::named(QStringLiteral("set_abo_text")));
  name->setBackgroundColor(Qt::transparent);
  root->addSubview(name);
  textImageView_ = name;

  auto address = ui::View::create<ui::Label>();
  address->setTextColor(grey);
  address->setBackgroundColor(Qt::transparent);
  // host() drops the scheme, port and path. A setting written without a scheme is parsed as a path
  // and gives an empty host.
  const QSizeF addressSize =
      QVTool::formatFontSize(*address, QUrl(rt::settings().webHost).host(), 15);
  const double addressBottom = screen.height() - 35 * k;
  address->setFrame(QRectF((screen.width() - addressSize.width()) / 2,
                           addressBottom - addressSize.height(), addressSize.width(),
                           addressSize.height()));
  root->addSubview(address);
  addressLabel_ = address;

  auto version = ui::View::create<ui::Label>();
  version->setTextColor(grey);
  version->setBackgroundColor(Qt::transparent);
  const QSizeF versionSize = QVTool::formatFontSize(
      *version, QStringLiteral("当前版本 %1").arg(rt::settings().builtInVersion), 16);
  // Works upwards from the host name: at k = 1 its bottom is at 632, so a label 18 points high
  // starts at 614 and the version ends at 603.
  const double versionBottom = address->frame().top() - 11 * k;
  version->setFrame(QRectF((screen.width() - versionSize.width()) / 2,
                           versionBottom - versionSize.height(), versionSize.width(),
                           versionSize.height()));
  root->addSubview(version);
  versionLabel_ = version;
}

void QVAboutViewController::viewDidAppear(bool animated) {
  QVViewController::viewDidAppear(animated);
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(QStringLiteral("关于阔维界面"));
}
