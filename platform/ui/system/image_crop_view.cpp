/*
 * Shows a picture under a fixed square and works out which of its pixels lie there. The whole
 * state is scale_ and origin_, which map a picture pixel p to the view point origin_ + p * scale_.
 * Gestures, setCropRect and layout all change them through apply(), which enforces the limits and
 * moves the image view. cropRect() inverts the mapping, and editedImage() cuts that area out of
 * the bitmap.
 */
#include "platform/ui/system/image_crop_view.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "platform/graphics/font.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/gestures/pan_gesture_recognizer.h"
#include "platform/ui/gestures/pinch_gesture_recognizer.h"

namespace ui {
namespace {

constexpr double kButtonBarHeight = 72;
constexpr double kButtonWidth = 80;

// Dims everything but the square and outlines it; takes no touches.
class CropOverlay : public View {
 public:
  // The owner is held as a plain pointer because it owns this overlay; a shared pointer would form
  // a cycle.
  explicit CropOverlay(const ImageCropView* owner) : owner_(owner) {
    setUserInteractionEnabled(false);
  }
  void draw(QPainter& painter, const QRectF& /*rect*/) override {
    const QRectF square = owner_->cropFrame();
    QPainterPath outside;
    // With odd-even filling the square, lying inside the bounds, is covered twice and so stays
    // undimmed.
    outside.setFillRule(Qt::OddEvenFill);
    outside.addRect(bounds());
    outside.addRect(square);
    painter.fillPath(outside, QColor(0, 0, 0, 140));
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    // Half a point inwards puts the one-point line wholly inside the square.
    painter.drawRect(square.adjusted(0.5, 0.5, -0.5, -0.5));
  }

 private:
  const ImageCropView* owner_;
};

std::shared_ptr<Button> barButton(const QString& title) {
  auto button = View::create<Button>(ButtonType::Custom);
  button->setTitle(title, ControlState::Normal);
  button->setTitleColor(Qt::white, ControlState::Normal);
  button->titleLabel()->setFont(gfx::Font::system(17));
  return button;
}

}  // namespace

ImageCropView::ImageCropView(const gfx::Image& image, const QRectF& frame)
    : View(frame), image_(image) {
  setBackgroundColor(Qt::black);
  setClipsToBounds(true);
}

ImageCropView::~ImageCropView() = default;

void ImageCropView::initialize() {
  View::initialize();
  imageView_ = View::create<ImageView>();
  imageView_->setImage(image_);
  addSubview(imageView_);
  overlay_ = View::create<CropOverlay>(this);
  addSubview(overlay_);
  cancel_ = barButton(QStringLiteral("取消"));
  cancel_->addTarget(ControlEvent::TouchUpInside, [this](Control&, const Event*) {
    if (onCancel) onCancel();
  });
  addSubview(cancel_);
  choose_ = barButton(QStringLiteral("选取"));
  choose_->addTarget(ControlEvent::TouchUpInside, [this](Control&, const Event*) {
    if (onChoose) onChoose();
  });
  addSubview(choose_);

  auto pan = std::make_shared<PanGestureRecognizer>();
  // With two fingers down the movement belongs to the pinch below.
  pan->setMaximumNumberOfTouches(1);
  pan->addTarget([this](GestureRecognizer& recognizer) {
    auto& panning = static_cast<PanGestureRecognizer&>(recognizer);
    const QPointF moved = panning.translationInView(this);
    // Zeroing the translation makes each callback deliver just the movement since the last one,
    // which is what adding to origin_ expects.
    panning.setTranslation(QPointF(), this);
    apply(scale_, origin_ + moved);
  });
  addGestureRecognizer(pan);
  auto pinch = std::make_shared<PinchGestureRecognizer>();
  pinch->addTarget([this](GestureRecognizer& recognizer) {
    auto& pinching = static_cast<PinchGestureRecognizer&>(recognizer);
    const double factor = pinching.scale();
    // Reset for the same reason: factor is relative to the current scale_, not to the start of the
    // pinch.
    pinching.setScale(1);
    // Zoom about the fingers' centre: the pixel under it stays under it.
    const QPointF centre = pinching.locationInView(this);
    // With the origin at 0, the fingers at 100 and a factor of 2, the new origin is 100 - 100 * 2
    // = -100. The pixel that was 100 points from the corner is now 200 from it, so again at 100.
    apply(scale_ * factor, centre - (centre - origin_) * factor);
  });
  addGestureRecognizer(pinch);

  apply(minimumScale(), QPointF());
  // Opens on the middle of the picture at the smallest zoom: for 600 by 400 pixels the shorter
  // side, 400, fills the square.
  setCropRect(QRectF(QPointF(), pixelSize()));
}

QSizeF ImageCropView::pixelSize() const {
  return QSizeF(image_.bitmap().width(), image_.bitmap().height());
}

double ImageCropView::minimumScale() const {
  const QSizeF pixels = pixelSize();
  if (pixels.isEmpty()) return 1;
  const double side = cropFrame().width();
  // The larger ratio wins, so that both sides cover the square. A 300-point square over 600 by 400
  // pixels gives max(0.5, 0.75) = 0.75, showing the picture at 450 by 300.
  return std::max(side / pixels.width(), side / pixels.height());
}

// The side is the shorter one of the view: 320 by 568 gives a 320 square starting at y = 124.
QRectF ImageCropView::cropFrame() const {
  const QRectF area = bounds();
  const double side = std::min(area.width(), area.height());
  return QRectF(area.left() + (area.width() - side) / 2, area.top() + (area.height() - side) / 2,
                side, side);
}

// For a square starting at x = 0, an origin of -75 and a scale of 0.75, the left edge is pixel
// 100. The result is fractional.
QRectF ImageCropView::cropRect() const {
  const QRectF square = cropFrame();
  return QRectF((square.left() - origin_.x()) / scale_, (square.top() - origin_.y()) / scale_,
                square.width() / scale_, square.height() / scale_);
}

// Keeps the centre of the wanted area and uses its shorter side; a side of zero or less changes
// nothing. apply() may still shift or rescale the result, so cropRect() can differ from what was
// passed.
void ImageCropView::setCropRect(const QRectF& pixels) {
  const double side = std::min(pixels.width(), pixels.height());
  if (!(side > 0)) return;
  const QPointF centre = pixels.center();
  const double scale = cropFrame().width() / side;
  apply(scale, cropFrame().center() - centre * scale);
}

gfx::Image ImageCropView::editedImage() const {
  // Rounds outwards to whole pixels, which can reach past the bitmap's edge, hence the
  // intersection. The cut may therefore be a pixel off square.
  const QRect pixels = cropRect().toAlignedRect() & image_.bitmap().rect();
  if (pixels.isEmpty()) return {};
  return gfx::Image(image_.bitmap().copy(pixels));
}

// The scale is settled first because the range of the origin depends on the shown size. With a
// square from 0 to 300 and a picture 450 wide, x may run from -150 to 0; beyond that a gap would
// show inside the square.
void ImageCropView::apply(double scale, QPointF origin) {
  const double least = minimumScale();
  scale_ = std::clamp(scale, least, least * kMaximumZoom);
  const QSizeF shown = pixelSize() * scale_;
  const QRectF square = cropFrame();
  origin.setX(std::clamp(origin.x(), square.right() - shown.width(), square.left()));
  origin.setY(std::clamp(origin.y(), square.bottom() - shown.height(), square.top()));
  origin_ = origin;
  imageView_->setFrame(QRectF(origin_, shown));
}

void ImageCropView::layoutSubviews() {
  View::layoutSubviews();
  overlay_->setFrame(bounds());
  overlay_->setNeedsDisplay();
  const double barTop = bounds().bottom() - kButtonBarHeight;
  cancel_->setFrame(QRectF(8, barTop, kButtonWidth, kButtonBarHeight));
  choose_->setFrame(
      QRectF(bounds().right() - 8 - kButtonWidth, barTop, kButtonWidth, kButtonBarHeight));
  // The square follows the bounds, so a new size changes the limits; the current zoom and position
  // are kept where they still fit.
  apply(scale_, origin_);
}

}  // namespace ui
