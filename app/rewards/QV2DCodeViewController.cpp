/*
 * Shows codeContext_ as a QR code in the middle of the page and saves the picture on a long press.
 * The code is drawn once, while the view loads, so setCodeContext has to be called before that; a
 * later text does not change the picture. buildPage creates the views and leaves the measured text
 * sizes in their bounds, and viewDidLayoutSubviews turns those sizes into positions on each pass.
 * The page keeps weak references to the views, which belong to their superviews.
 */
#include "app/rewards/QV2DCodeViewController.h"

#include "app/core/GoogleAnalyticsManager.h"
#include "app/core/QVBind.h"
#include "app/core/QVHUD.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/UIBarButtonItemExtension.h"
#include "app/rewards/QV2DCodeImage.h"
#include "platform/graphics/font.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/gestures/long_press_gesture_recognizer.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/system/photo_album.h"

namespace {

constexpr double kFrameSide = 136;
// The frame's centre lies this far above the page's: on a page 568 high it is at 284 - 32 = 252,
// which puts the frame's top at 252 - 68 = 184.
constexpr double kFrameAboveCenter = 32;
constexpr double kCodeSide = 120;
// Counted from the frame's top, so the line runs 168 - 136 = 32 below the frame's bottom edge.
constexpr double kLineBelowFrameTop = 168;
constexpr double kLineInset = 45;
const QString kSaveFailed = QStringLiteral("保存失败,请重新保存!");

QColor dark() {
  return QVTool::colorWithHexString(QStringLiteral("#333333"));
}

}  // namespace

QV2DCodeViewController::QV2DCodeViewController() = default;
QV2DCodeViewController::~QV2DCodeViewController() = default;

void QV2DCodeViewController::viewDidLoad() {
  QVBaseViewController::viewDidLoad();
  setNavigationBar();
  buildPage();
}

void QV2DCodeViewController::viewWillAppear(bool animated) {
  QVBaseViewController::viewWillAppear(animated);
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(QStringLiteral("二维码界面"));
}

void QV2DCodeViewController::setNavigationBar() {
  setTitle(QStringLiteral("邀请二维码"));
  navigationItem()->setLeftBarButtonItem(UIBarButtonItemExtension::barButtonItemWithImageName(
      QStringLiteral("chanel"), QString(), this, &QV2DCodeViewController::dismissView));
}

void QV2DCodeViewController::dismissView() {
  dismissViewControllerAnimated(true);
}

void QV2DCodeViewController::buildPage() {
  ui::View& page = *view();
  auto frame = ui::View::create<ui::View>();
  frame->setBackgroundColor(Qt::transparent);
  frame->layer().setBorderWidth(0.5);
  frame->layer().setBorderColor(dark());
  frame->layer().setCornerRadius(5);
  page.addSubview(frame);
  frame_ = frame;

  auto code = ui::View::create<ui::ImageView>(
      QV2DCodeImage::createNonInterpolatedImage(codeContext_, kCodeSize));
  // The long press is attached to the image view itself, so that view has to accept touches.
  code->setUserInteractionEnabled(true);
  // Relative to the frame, not the page: (136 - 120) / 2 leaves a margin of 8 on each side.
  code->setFrame(
      QRectF((kFrameSide - kCodeSide) / 2, (kFrameSide - kCodeSide) / 2, kCodeSide, kCodeSide));
  auto press = std::make_shared<ui::LongPressGestureRecognizer>();
  press->setMinimumPressDuration(1);
  press->setNumberOfTouchesRequired(1);
  QVBind::gesture(*press, this, &QV2DCodeViewController::saveCodeView);
  code->addGestureRecognizer(press);
  frame->addSubview(code);
  imageView_ = code;

  auto call = ui::View::create<ui::Label>();
  call->setTextColor(dark());
  call->setBackgroundColor(Qt::transparent);
  // The text is measured within a width of 139. Only the size is kept, in the bounds, since the
  // position depends on the page's size at layout time.
  const QSizeF callSize = QVTool::formatFontSize(
      *call, QStringLiteral("邀请好友扫一扫!美金大奖齐分享!"), 15, QSizeF(139, 1000), 2);
  call->setTextAlignment(gfx::TextAlignment::Center);
  call->setBounds(QRectF(QPointF(), callSize));
  page.addSubview(call);
  callToAction_ = call;

  auto line = ui::View::create<ui::View>();
  line->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#cccccc")));
  page.addSubview(line);
  line_ = line;

  // Added after the line so that it lies over it: the white background and the spaces around the
  // name cut a gap into the line.
  auto brand = ui::View::create<ui::Label>();
  const QSizeF brandSize =
      QVTool::formatBoldFontSize(*brand, QStringLiteral("    阔维实盘    "), 20);
  brand->setTextColor(dark());
  brand->setBackgroundColor(Qt::white);
  brand->setBounds(QRectF(QPointF(), brandSize));
  page.addSubview(brand);
  brand_ = brand;
}

void QV2DCodeViewController::viewDidLayoutSubviews() {
  QVBaseViewController::viewDidLayoutSubviews();
  const QRectF area = view()->bounds();
  const auto frame = frame_.lock();
  const auto call = callToAction_.lock();
  const auto line = line_.lock();
  const auto brand = brand_.lock();
  // The views are placed relative to one another, so a pass that finds one of them missing places
  // none.
  if (!frame || !call || !line || !brand) return;
  frame->setFrame(QRectF(area.center().x() - kFrameSide / 2,
                         area.center().y() - kFrameAboveCenter - kFrameSide / 2, kFrameSide,
                         kFrameSide));
  // The label grows upwards from 16 above the frame: with the frame's top at 184 and a label 36
  // high, its y is 184 - 16 - 36 = 132.
  const QSizeF callSize = call->bounds().size();
  call->setFrame(QRectF(area.center().x() - callSize.width() / 2,
                        frame->frame().top() - 16 - callSize.height(), callSize.width(),
                        callSize.height()));
  // On a page 320 wide the line is 320 - 90 = 230 wide. It has to be placed before the brand,
  // which is centred on it in both directions.
  line->setFrame(QRectF(kLineInset, frame->frame().top() + kLineBelowFrameTop,
                        area.width() - 2 * kLineInset, 0.5));
  const QSizeF brandSize = brand->bounds().size();
  brand->setFrame(QRectF(line->frame().center().x() - brandSize.width() / 2,
                         line->frame().center().y() - brandSize.height() / 2, brandSize.width(),
                         brandSize.height()));
}

void QV2DCodeViewController::saveCodeView(ui::GestureRecognizer& recognizer) {
  // The recognizer reports further states as the same press goes on and ends; acting on those too
  // would save the picture again.
  if (recognizer.state() != ui::GestureRecognizer::State::Began) return;
  const auto code = imageView();
  if (!code || code->image().isNull()) {
    // Nothing to save: the link had not arrived.
    QVHUD::showErrorWithStatus(kSaveFailed);
    return;
  }
  // The album answers later, when the page may already be closed. The weak pointer keeps the save
  // from holding the page alive, and the outcome is then dropped without a message.
  const std::weak_ptr<ui::ViewController> weak = weak_from_this();
  ui::PhotoAlbum::saveImage(code->image(), [weak](const std::optional<QString>& error) {
    if (const auto locked = std::dynamic_pointer_cast<QV2DCodeViewController>(weak.lock()))
      locked->imageSaved(error);
  });
}

void QV2DCodeViewController::imageSaved(const std::optional<QString>& error) {
  // A set error means failure; its text is not shown, the fixed message is.
  if (error)
    QVHUD::showErrorWithStatus(kSaveFailed);
  else
    QVHUD::showSuccessWithStatus(QStringLiteral("成功保存到相册"));
}
