/*
 * Keeps titles, colours and images in maps keyed by control state and shows the current state's
 * values through a label and an image view, while the button paints the background image itself.
 * Changes to what the subviews show, and changes of state, end in updateContent, which hands the
 * current values to the subviews and asks for layout and drawing. layoutSubviews then places the
 * subviews with the rectangle methods. Those measure what the subviews hold, not the maps, so
 * updateContent has to run before sizes are right.
 */
#include "platform/ui/controls/button.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "platform/graphics/color.h"
#include "platform/graphics/font.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/pixel_rounding.h"

namespace ui {

namespace {

constexpr double kSystemHighlightedAlpha = 0.2;
constexpr double kHighlightDarkening = 0.3;
constexpr double kDisabledImageAlpha = 0.4;

QColor systemDisabledColor() {
  return gfx::color::white(0.56);
}

// A combined state, such as highlighted and selected, has a key of its own. lookUp doesn't try its
// single parts but goes straight to the normal state.
unsigned key(ControlState state) {
  return static_cast<unsigned>(state);
}

// The image's pixels changed by `paint`, keeping its scale and caps.
template <class Paint>
gfx::Image adjusted(const gfx::Image& image, Paint paint) {
  // The conversion ensures an alpha channel, which both composition modes below work with.
  // Painting goes to this bitmap, so the caller's image stays unchanged.
  QImage bitmap = image.bitmap().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  {
    QPainter painter(&bitmap);
    paint(painter, bitmap);
  }
  gfx::Image result(bitmap, image.scale());
  if (image.isResizable()) result = result.resizable(image.capInsets(), image.resizingMode());
  return result.withRenderingMode(image.renderingMode());
}

gfx::Image darkened(const gfx::Image& image) {
  return adjusted(image, [](QPainter& painter, const QImage& bitmap) {
    // SourceAtop paints only where the image already has pixels and keeps their alpha, so
    // transparent parts stay transparent. With 0.3 black, an opaque channel value of 200 becomes
    // 140.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(bitmap.rect(), QColor::fromRgbF(0, 0, 0, kHighlightDarkening));
  });
}

gfx::Image faded(const gfx::Image& image) {
  return adjusted(image, [](QPainter& painter, const QImage& bitmap) {
    // DestinationIn keeps the image's colours and multiplies their alpha by the fill's, so the
    // black itself never shows. An opaque pixel ends at alpha 0.4.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.fillRect(bitmap.rect(), QColor::fromRgbF(0, 0, 0, kDisabledImageAlpha));
  });
}

}  // namespace

Button::Button(ButtonType type, const QRectF& frame) : Control(frame), type_(type) {}

Button::~Button() = default;

void Button::initialize() {
  Control::initialize();
  imageView_ = View::create<ImageView>();
  imageView_->setHidden(true);
  addSubview(imageView_);
  titleLabel_ = View::create<Label>();
  titleLabel_->setFont(gfx::Font::system(kDefaultFontSize));
  titleLabel_->setLineBreakMode(gfx::LineBreakMode::TruncateMiddle);
  titleLabel_->setIsAccessibilityElement(false);
  titleLabel_->setHidden(true);
  addSubview(titleLabel_);
  updateContent();
}

// --- Per-state values

template <class T>
const T* Button::lookUp(const PerState<T>& values, ControlState state) {
  // The result points into the map and is good only until that entry is erased, so the callers
  // copy the value out. Null means that neither the state nor Normal has a value.
  auto found = values.find(key(state));
  if (found == values.end()) found = values.find(key(ControlState::Normal));
  return found == values.end() ? nullptr : &found->second;
}

template <class T>
void Button::store(PerState<T>& values, ControlState state, std::optional<T> value) {
  if (value) {
    values[key(state)] = std::move(*value);
  } else {
    values.erase(key(state));
  }
}

void Button::setTitle(const QString& title, ControlState state) {
  // An empty title is stored like any other: set for Highlighted, it hides the title in that state
  // instead of falling back to the normal one.
  store(titles_, state, title.isNull() ? std::nullopt : std::optional(title));
  updateContent();
}

std::optional<QString> Button::titleForState(ControlState state) const {
  const QString* title = lookUp(titles_, state);
  return title ? std::optional(*title) : std::nullopt;
}

void Button::setTitleColor(const QColor& color, ControlState state) {
  store(titleColors_, state, color.isValid() ? std::optional(color) : std::nullopt);
  updateContent();
}

QColor Button::titleColorForState(ControlState state) const {
  // A colour stored for the state or for Normal comes before the type's defaults. Once a system
  // button has a normal title colour, neither disabling it nor a new tint changes the title's
  // colour.
  if (const QColor* color = lookUp(titleColors_, state)) return *color;
  if (type_ == ButtonType::Custom) return Qt::white;
  return stateContains(state, ControlState::Disabled) ? systemDisabledColor() : tintColor();
}

void Button::setTitleShadowColor(const QColor& color, ControlState state) {
  store(shadowColors_, state, color.isValid() ? std::optional(color) : std::nullopt);
}

QColor Button::titleShadowColorForState(ControlState state) const {
  const QColor* color = lookUp(shadowColors_, state);
  return color ? *color : QColor();
}

void Button::setImage(const gfx::Image& image, ControlState state) {
  store(images_, state, image.isNull() ? std::nullopt : std::optional(image));
  updateContent();
}

gfx::Image Button::imageForState(ControlState state) const {
  const gfx::Image* image = lookUp(images_, state);
  return image ? *image : gfx::Image();
}

void Button::setBackgroundImage(const gfx::Image& image, ControlState state) {
  store(backgroundImages_, state, image.isNull() ? std::nullopt : std::optional(image));
  // No subview holds the background, so a redraw is enough and updateContent isn't needed. The
  // intrinsic size is affected because sizeThatFits grows to the background's size.
  invalidateIntrinsicContentSize();
  setNeedsDisplay();
}

gfx::Image Button::backgroundImageForState(ControlState state) const {
  const gfx::Image* image = lookUp(backgroundImages_, state);
  return image ? *image : gfx::Image();
}

void Button::setAttributedTitle(const std::optional<gfx::AttributedString>& title,
                                ControlState state) {
  store(attributedTitles_, state, title);
  updateContent();
}

std::optional<gfx::AttributedString> Button::attributedTitleForState(ControlState state) const {
  const gfx::AttributedString* title = lookUp(attributedTitles_, state);
  return title ? std::optional(*title) : std::nullopt;
}

QString Button::currentTitle() const {
  // The attributed lookup falls back to Normal before plain titles are tried, so a normal
  // attributed title beats even a plain title set for the current state itself.
  if (const auto attributed = currentAttributedTitle()) return attributed->string();
  return titleForState(state()).value_or(QString());
}

QColor Button::currentTitleColor() const {
  return titleColorForState(state());
}
gfx::Image Button::currentImage() const {
  return imageForState(state());
}
gfx::Image Button::currentBackgroundImage() const {
  return backgroundImageForState(state());
}

std::optional<gfx::AttributedString> Button::currentAttributedTitle() const {
  return attributedTitleForState(state());
}

gfx::Image Button::displayedImage(const PerState<gfx::Image>& images) const {
  const ControlState now = state();
  const gfx::Image* image = lookUp(images, now);
  if (!image) return {};
  // An image set for exactly this state is shown as given; only one borrowed from Normal is
  // adjusted. In the normal state a found image is always its own.
  const bool own = images.count(key(now)) > 0;
  if (own || type_ != ButtonType::Custom) return *image;
  // Highlighting is tested first, so a button that is both highlighted and disabled is darkened,
  // not faded, while both adjustments are on.
  if (isHighlighted() && adjustsWhenHighlighted_) return darkened(*image);
  if (!isEnabled() && adjustsWhenDisabled_) return faded(*image);
  return *image;
}

void Button::updateContent() {
  // A call before initialize has made the subviews does nothing. initialize ends with a call of
  // its own, so values stored earlier still appear.
  if (!titleLabel_ || !imageView_) return;
  const QColor color = currentTitleColor();
  titleLabel_->setTextColor(color);
  if (const auto attributed = currentAttributedTitle()) {
    titleLabel_->setAttributedText(*attributed);
  } else {
    titleLabel_->setText(titleForState(state()).value_or(QString()));
  }
  titleLabel_->setHidden(titleLabel_->text().isEmpty());

  gfx::Image image = displayedImage(images_);
  // Only images in the Automatic mode become templates; one given another mode explicitly keeps
  // it, and so can keep its own colours in a system button.
  if (type_ == ButtonType::System && !image.isNull() &&
      image.renderingMode() == gfx::Image::RenderingMode::Automatic) {
    image = image.withRenderingMode(gfx::Image::RenderingMode::AlwaysTemplate);
  }
  imageView_->setImage(image);
  imageView_->setHidden(image.isNull());

  // Custom buttons skip this, as their highlighting comes from displayedImage. For system buttons
  // the alpha is written at each update, so an alpha set on the subviews from outside lasts only
  // until the next one.
  if (type_ == ButtonType::System) {
    const double alpha = isHighlighted() ? kSystemHighlightedAlpha : 1.0;
    titleLabel_->setAlpha(alpha);
    imageView_->setAlpha(alpha);
    imageView_->setTintColor(isEnabled() ? QColor() : systemDisabledColor());
  }
  setNeedsLayout();
  setNeedsDisplay();
}

void Button::stateDidChange() {
  Control::stateDidChange();
  updateContent();
}

void Button::tintColorDidChange() {
  // titleColorForState may answer with the tint colour, so the label has to be given its colour
  // again.
  updateContent();
}

void Button::setAdjustsImageWhenHighlighted(bool adjusts) {
  adjustsWhenHighlighted_ = adjusts;
  updateContent();
}

void Button::setAdjustsImageWhenDisabled(bool adjusts) {
  adjustsWhenDisabled_ = adjusts;
  updateContent();
}

// --- Geometry

void Button::setContentEdgeInsets(const EdgeInsets& insets) {
  contentInsets_ = insets;
  invalidateIntrinsicContentSize();
  setNeedsLayout();
}

// Unlike the content insets, the title and image insets don't enter sizeThatFits, so the intrinsic
// size stays valid and a new layout is enough.
void Button::setTitleEdgeInsets(const EdgeInsets& insets) {
  titleInsets_ = insets;
  setNeedsLayout();
}

void Button::setImageEdgeInsets(const EdgeInsets& insets) {
  imageInsets_ = insets;
  setNeedsLayout();
}

QRectF Button::contentRectForBounds(const QRectF& bounds) const {
  return insetRect(bounds, contentInsets_);
}

// Each axis is cut to the room on its own, so a tight fit can change the image's proportions: 40
// by 30 in a room of 30 by 50 gives 30 by 30. The room is kept at zero or more because std::clamp
// needs an upper bound no lower than its lower one, and large insets can make the room negative.
QSizeF Button::imageSizeFor(const QRectF& contentRect) const {
  if (!imageView_ || imageView_->image().isNull()) return {0, 0};
  const QSizeF natural = imageView_->image().size();
  const QRectF room = insetRect(contentRect, imageInsets_);
  return {std::clamp(natural.width(), 0.0, std::max(room.width(), 0.0)),
          std::clamp(natural.height(), 0.0, std::max(room.height(), 0.0))};
}

// The image takes its width first and the title gets what is left: with no insets, a rectangle 100
// wide and an image 30 wide leave the title at most 70.
QSizeF Button::titleSizeFor(const QRectF& contentRect) const {
  if (!titleLabel_ || titleLabel_->text().isEmpty()) return {0, 0};
  const QRectF room = insetRect(contentRect, titleInsets_);
  const double width = std::max(room.width() - imageSizeFor(contentRect).width(), 0.0);
  const QSizeF natural = titleLabel_->sizeThatFits(QSizeF(width, 0));
  return {std::min(natural.width(), width),
          std::min(natural.height(), std::max(room.height(), 0.0))};
}

namespace {

// Places a part of `size` in `room` when the image (imageWidth) and the title (titleWidth)
// stand side by side; `offset` is where the part starts within the pair.
QRectF placePart(const QRectF& room, const QSizeF& size, double offset, double pairWidth,
                 ControlContentHorizontalAlignment horizontal,
                 ControlContentVerticalAlignment vertical, bool fillsWidth) {
  double x = room.left() + offset;
  double width = size.width();
  // For a room from 0 to 100, an image 20 wide and a title 40 wide, the pair is 60 wide. Centred,
  // the image starts at 20 and the title at 40; aligned right, they start at 40 and 60.
  switch (horizontal) {
    case ControlContentHorizontalAlignment::Left:
      break;
    case ControlContentHorizontalAlignment::Right:
      x = room.right() - pairWidth + offset;
      break;
    case ControlContentHorizontalAlignment::Center:
      x = room.left() + (room.width() - pairWidth) / 2 + offset;
      break;
    case ControlContentHorizontalAlignment::Fill:
      // Only the title stretches, over the room left after the image. The image keeps its width at
      // the left edge.
      if (fillsWidth) width = std::max(room.width() - offset, 0.0);
      break;
  }
  double y = room.top() + (room.height() - size.height()) / 2;
  double height = size.height();
  switch (vertical) {
    case ControlContentVerticalAlignment::Center:
      break;
    case ControlContentVerticalAlignment::Top:
      y = room.top();
      break;
    case ControlContentVerticalAlignment::Bottom:
      y = room.bottom() - size.height();
      break;
    case ControlContentVerticalAlignment::Fill:
      y = room.top();
      height = std::max(room.height(), 0.0);
      break;
  }
  // Only the origin is rounded to pixels; the size stays as computed.
  return QRectF(roundToPixels(x), roundToPixels(y), width, height);
}

}  // namespace

QRectF Button::imageRectForContentRect(const QRectF& contentRect) const {
  const QSizeF image = imageSizeFor(contentRect);
  if (image.isEmpty()) return {};
  // Both rectangle methods work out the pair's width from the same two size methods, so they agree
  // on it and can be called in either order. If one is changed, the other has to follow or the
  // parts will overlap or drift apart.
  const double pair = image.width() + titleSizeFor(contentRect).width();
  return placePart(insetRect(contentRect, imageInsets_), image, 0, pair,
                   contentHorizontalAlignment(), contentVerticalAlignment(), false);
}

QRectF Button::titleRectForContentRect(const QRectF& contentRect) const {
  const QSizeF title = titleSizeFor(contentRect);
  if (title.isEmpty()) return {};
  const double imageWidth = imageSizeFor(contentRect).width();
  return placePart(insetRect(contentRect, titleInsets_), title, imageWidth,
                   imageWidth + title.width(), contentHorizontalAlignment(),
                   contentVerticalAlignment(), true);
}

QSizeF Button::sizeThatFits(const QSizeF& size) const {
  QSizeF image(0, 0);
  if (imageView_ && !imageView_->image().isNull()) image = imageView_->image().size();
  QSizeF title(0, 0);
  if (titleLabel_ && !titleLabel_->text().isEmpty()) {
    const double room = size.width() - contentInsets_.left - contentInsets_.right - image.width();
    title = titleLabel_->sizeThatFits(QSizeF(std::max(room, 0.0), 0));
  }
  // A 20 by 20 image, a 50 by 18 title and content insets of 10 on each side give 90 by 40; a
  // background of 100 by 30 then widens that to 100 by 40.
  QSizeF fit(image.width() + title.width() + contentInsets_.left + contentInsets_.right,
             std::max(image.height(), title.height()) + contentInsets_.top + contentInsets_.bottom);
  // Darkening and fading keep the image's size, so the plain image serves for measuring and no
  // adjusted copy has to be painted.
  const gfx::Image background = currentBackgroundImage();
  if (!background.isNull()) fit = fit.expandedTo(background.size());
  return ceilToPixels(fit);
}

QSizeF Button::intrinsicContentSize() const {
  return sizeThatFits(QSizeF(0, 0));
}

void Button::layoutSubviews() {
  const QRectF content = contentRectForBounds(bounds());
  if (imageView_) imageView_->setFrame(imageRectForContentRect(content));
  if (titleLabel_) titleLabel_->setFrame(titleRectForContentRect(content));
}

void Button::draw(QPainter& painter, const QRectF& /*rect*/) {
  // A borrowed normal image is darkened or faded anew at each draw, so a change of state needs
  // only a redraw to show the right background.
  const gfx::Image background = displayedImage(backgroundImages_);
  if (!background.isNull()) background.draw(painter, bounds());
}

QString Button::accessibilityText() const {
  return currentTitle();
}

}  // namespace ui
