/*
 * Keeps a list of segments and derives all that is seen from it. A change to the list, the
 * selection, the highlight or the colours ends in refresh(), which gives each segment its label or
 * image view, styles it and asks for layout and drawing. The geometry all comes from
 * segmentWidths(), so layout, drawing and hit testing agree on where a segment lies. Touches move
 * the highlight while the finger is down, and the lift turns the segment under it into the
 * selection.
 */
#include "platform/ui/controls/segmented_control.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/graphics/attributed_string.h"
#include "platform/graphics/color.h"
#include "platform/graphics/font.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/pixel_rounding.h"
#include "platform/ui/views/touch.h"

namespace ui {

namespace {

constexpr double kCornerRadius = 4;
constexpr double kLineWidth = 1;
// Room left and right of a segment's content.
constexpr double kContentPadding = 10;
constexpr double kHighlightAlpha = 0.15;
constexpr double kDisabledAlpha = 0.4;

unsigned key(ControlState state) {
  return static_cast<unsigned>(state);
}

}  // namespace

SegmentedControl::SegmentedControl(const QStringList& titles, const QRectF& frame)
    : Control(frame) {
  // Just the data is stored here; the labels are made by the refresh() in initialize().
  for (const QString& title : titles) {
    Segment segment;
    segment.title = title;
    segments_.push_back(std::move(segment));
  }
}

SegmentedControl::~SegmentedControl() = default;

void SegmentedControl::initialize() {
  Control::initialize();
  refresh();
  // Made without a size, the control takes the size its segments need.
  if (bounds().isEmpty()) {
    // This has to follow refresh(), since a title is measured through its label. Each dimension
    // takes the larger value, so a frame of 200 by 0 keeps a width of 200 if the segments need
    // less, and gains a height.
    const QRectF f = frame();
    setFrame(QRectF(f.topLeft(), f.size().expandedTo(sizeThatFits(QSizeF(0, 0)))));
  }
}

// --- Segments

void SegmentedControl::insertSegment(Segment segment, int index) {
  // A negative index inserts at the front.
  const int at = std::clamp(index, 0, numberOfSegments());
  segments_.insert(segments_.begin() + at, std::move(segment));
  // With segment 1 selected, inserting at 0 or 1 moves the selection to 2, and inserting at 2
  // leaves it at 1.
  if (selected_ != kNoSegment && selected_ >= at) ++selected_;
  refresh();
}

void SegmentedControl::insertSegmentWithTitle(const QString& title, int index, bool /*animated*/) {
  Segment segment;
  segment.title = title;
  insertSegment(std::move(segment), index);
}

void SegmentedControl::insertSegmentWithImage(const gfx::Image& image, int index,
                                              bool /*animated*/) {
  Segment segment;
  segment.image = image;
  insertSegment(std::move(segment), index);
}

void SegmentedControl::removeSegmentAtIndex(int index, bool /*animated*/) {
  if (!validIndex(index)) return;
  // The views leave the control before the erase, while the segment still points to them; the
  // reference must not be used after it.
  Segment& segment = segments_[static_cast<std::size_t>(index)];
  if (segment.label) segment.label->removeFromSuperview();
  if (segment.imageView) segment.imageView->removeFromSuperview();
  segments_.erase(segments_.begin() + index);
  // With segment 2 selected, removing 2 clears the selection, removing 0 makes it 1, and removing
  // 3 changes nothing. No selection is -1, which is never greater than a valid index.
  if (selected_ == index) {
    selected_ = kNoSegment;
  } else if (selected_ > index) {
    --selected_;
  }
  // The highlighted index could now name a neighbour, so a press in progress loses its highlight
  // until the finger moves.
  highlighted_ = kNoSegment;
  refresh();
}

void SegmentedControl::removeAllSegments() {
  // Taking the last one each time means that no remaining segment changes its index.
  while (!segments_.empty())
    removeSegmentAtIndex(numberOfSegments() - 1);
}

void SegmentedControl::setTitle(const QString& title, int segment) {
  if (!validIndex(segment)) return;
  Segment& s = segments_[static_cast<std::size_t>(segment)];
  s.title = title;
  // This matters for an empty title: showContent() would otherwise go on showing the old image.
  s.image = gfx::Image();
  refresh();
}

QString SegmentedControl::titleForSegmentAtIndex(int segment) const {
  return validIndex(segment) ? segments_[static_cast<std::size_t>(segment)].title : QString();
}

void SegmentedControl::setImage(const gfx::Image& image, int segment) {
  if (!validIndex(segment)) return;
  Segment& s = segments_[static_cast<std::size_t>(segment)];
  s.image = image;
  // showContent() prefers a title to an image, so a title left here would hide the new image.
  s.title.clear();
  refresh();
}

gfx::Image SegmentedControl::imageForSegmentAtIndex(int segment) const {
  return validIndex(segment) ? segments_[static_cast<std::size_t>(segment)].image : gfx::Image();
}

void SegmentedControl::setWidth(double width, int segment) {
  if (!validIndex(segment)) return;
  // Zero, negative and non-finite widths are all stored as 0, the mark of an automatic width that
  // segmentWidths() and sizeThatFits() test for.
  segments_[static_cast<std::size_t>(segment)].width =
      std::isfinite(width) && width > 0 ? width : 0;
  refresh();
}

double SegmentedControl::widthForSegmentAtIndex(int segment) const {
  return validIndex(segment) ? segments_[static_cast<std::size_t>(segment)].width : 0;
}

void SegmentedControl::setEnabled(bool enabled, int segment) {
  if (!validIndex(segment)) return;
  segments_[static_cast<std::size_t>(segment)].enabled = enabled;
  refresh();
}

bool SegmentedControl::isEnabledForSegmentAtIndex(int segment) const {
  return validIndex(segment) && segments_[static_cast<std::size_t>(segment)].enabled;
}

void SegmentedControl::setSelectedSegmentIndex(int index) {
  selected_ = validIndex(index) ? index : kNoSegment;
  refresh();
}

void SegmentedControl::setMomentary(bool momentary) {
  momentary_ = momentary;
  refresh();
}

void SegmentedControl::setApportionsSegmentWidthsByContent(bool apportions) {
  apportions_ = apportions;
  refresh();
}

void SegmentedControl::setTitleTextAttributes(const gfx::TextAttributes& attributes,
                                              ControlState state) {
  // The key is the whole combination of flags, so attributes set for Selected are not found for a
  // segment that is both selected and disabled; that one falls back to the normal state's.
  titleAttributes_[key(state)] = attributes;
  refresh();
}

gfx::TextAttributes SegmentedControl::titleTextAttributesForState(ControlState state) const {
  auto found = titleAttributes_.find(key(state));
  if (found == titleAttributes_.end()) found = titleAttributes_.find(key(ControlState::Normal));
  return found == titleAttributes_.end() ? gfx::TextAttributes{} : found->second;
}

// --- Appearance

ControlState SegmentedControl::segmentState(int index) const {
  ControlState state = ControlState::Normal;
  if (!isEnabled() || !isEnabledForSegmentAtIndex(index)) state = state | ControlState::Disabled;
  // A momentary control still stores the last tapped index, but it is never shown as selected.
  if (index == selected_ && !momentary_) state = state | ControlState::Selected;
  if (index == highlighted_) state = state | ControlState::Highlighted;
  return state;
}

void SegmentedControl::showContent(Segment& segment) {
  // A segment with neither title nor image gets an empty label, so after this call each segment
  // has exactly one of the two views. The view of the other kind is removed first, and a view of
  // the right kind is reused.
  if (!segment.title.isEmpty() || segment.image.isNull()) {
    if (segment.imageView) segment.imageView->removeFromSuperview();
    segment.imageView.reset();
    if (!segment.label) {
      segment.label = View::create<Label>();
      segment.label->setTextAlignment(gfx::TextAlignment::Center);
      addSubview(segment.label);
    }
  } else {
    if (segment.label) segment.label->removeFromSuperview();
    segment.label.reset();
    if (!segment.imageView) {
      segment.imageView = View::create<ImageView>();
      segment.imageView->setContentMode(ContentMode::Center);
      addSubview(segment.imageView);
    }
  }
}

void SegmentedControl::refresh() {
  const QColor tint = tintColor();
  // The selected title is drawn in the background colour on top of the tint. A clear background
  // would make it invisible, so white stands in for it.
  const QColor background = backgroundColor().isValid() && backgroundColor().alpha() > 0
                                ? backgroundColor()
                                : QColor(Qt::white);
  for (int i = 0; i < numberOfSegments(); ++i) {
    Segment& segment = segments_[static_cast<std::size_t>(i)];
    showContent(segment);
    const ControlState state = segmentState(i);
    const bool disabled = stateContains(state, ControlState::Disabled);
    const bool selected = stateContains(state, ControlState::Selected);
    QColor color = selected ? background : tint;
    // The selected title stays solid: it stands on the (dimmed) tint.
    if (disabled && !selected) {
      color = gfx::color::withAlpha(color, color.alphaF() * kDisabledAlpha);
    }
    if (segment.label) {
      gfx::TextAttributes attributes{.font = gfx::Font::system(kDefaultFontSize),
                                     .foregroundColor = color};
      // The attributes are laid on from general to specific: the default, the normal state's, then
      // this state's. A state with none of its own gets the normal ones merged twice, which
      // changes nothing.
      attributes.merge(titleTextAttributesForState(ControlState::Normal));
      if (state != ControlState::Normal) attributes.merge(titleTextAttributesForState(state));
      segment.label->setAttributedText(gfx::AttributedString(segment.title, attributes));
    }
    if (segment.imageView) {
      gfx::Image image = segment.image;
      // An automatic image becomes a template so that it takes the segment's colour like a title
      // does; an image with an explicit mode keeps it. The change is made to a local image, so
      // imageForSegmentAtIndex() still returns the one that was set.
      if (image.renderingMode() == gfx::Image::RenderingMode::Automatic) {
        image = image.withRenderingMode(gfx::Image::RenderingMode::AlwaysTemplate);
      }
      segment.imageView->setImage(image);
      segment.imageView->setTintColor(color);
    }
  }
  // New content can change the size the control asks for, the frames of the views and the drawn
  // fills, so all three are renewed.
  invalidateIntrinsicContentSize();
  setNeedsLayout();
  setNeedsDisplay();
}

void SegmentedControl::stateDidChange() {
  Control::stateDidChange();
  refresh();
}

void SegmentedControl::tintColorDidChange() {
  refresh();
}

// --- Geometry

QSizeF SegmentedControl::contentSize(const Segment& segment) const {
  // A titled segment has no width until showContent() has made its label, so measuring is
  // meaningful after refresh().
  if (segment.label) return segment.label->sizeThatFits(QSizeF(0, 0));
  return segment.image.isNull() ? QSizeF(0, 0) : segment.image.size();
}

// Fixed widths are taken as they are and the automatic segments share the rest. For a total of 300
// with one fixed at 100 and two whose padded contents are 50 and 100 wide, 200 is left: 100 each,
// or about 67 and 133 when apportioned by content.
std::vector<double> SegmentedControl::segmentWidths(double totalWidth) const {
  std::vector<double> widths(segments_.size(), 0);
  double fixed = 0;
  double automaticContent = 0;
  int automatic = 0;
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    if (segments_[i].width > 0) {
      widths[i] = segments_[i].width;
      fixed += widths[i];
    } else {
      ++automatic;
      automaticContent += contentSize(segments_[i]).width() + 2 * kContentPadding;
    }
  }
  // With fixed widths alone nothing is stretched or shrunk, so the segments may end before or
  // beyond the bounds. Leaving here also keeps the division below from having a count of 0.
  if (automatic == 0) return widths;
  // Fixed widths that use up the total leave the automatic segments 0 wide, not negative.
  const double left = std::max(totalWidth - fixed, 0.0);
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    if (segments_[i].width > 0) continue;
    if (apportions_ && automaticContent > 0) {
      const double content = contentSize(segments_[i]).width() + 2 * kContentPadding;
      widths[i] = left * content / automaticContent;
    } else {
      widths[i] = left / automatic;
    }
  }
  return widths;
}

QRectF SegmentedControl::rectForSegmentAtIndex(int segment) const {
  if (!validIndex(segment)) return {};
  const QRectF b = bounds();
  const std::vector<double> widths = segmentWidths(b.width());
  double x = b.x();
  for (int i = 0; i < segment; ++i)
    x += widths[static_cast<std::size_t>(i)];
  return QRectF(x, b.y(), widths[static_cast<std::size_t>(segment)], b.height());
}

int SegmentedControl::segmentAtPoint(const QPointF& point) const {
  for (int i = 0; i < numberOfSegments(); ++i) {
    const QRectF r = rectForSegmentAtIndex(i);
    // The right edge is left out, so a point on a shared edge belongs to the right-hand segment
    // and a segment of no width is never hit. Only x is compared; whether the touch is inside the
    // control is checked by the callers that need it.
    if (point.x() >= r.left() && point.x() < r.right()) return i;
  }
  return kNoSegment;
}

QSizeF SegmentedControl::sizeThatFits(const QSizeF& /*size*/) const {
  double widest = 0;
  double tallest = 0;
  double fixed = 0;
  int automatic = 0;
  for (const Segment& segment : segments_) {
    const QSizeF content = contentSize(segment);
    tallest = std::max(tallest, content.height());
    if (segment.width > 0) {
      fixed += segment.width;
    } else {
      ++automatic;
      // Each automatic segment is counted at the width of the widest, also when widths are
      // apportioned by content. Contents of 30 and 50 become 50 and 70 with padding, so the two
      // ask for 140.
      widest = std::max(widest, content.width() + 2 * kContentPadding);
    }
  }
  return ceilToPixels(
      QSizeF(fixed + widest * automatic, std::max(kDefaultHeight, tallest + 2 * kLineWidth)));
}

QSizeF SegmentedControl::intrinsicContentSize() const {
  return sizeThatFits(QSizeF(0, 0));
}

void SegmentedControl::layoutSubviews() {
  for (int i = 0; i < numberOfSegments(); ++i) {
    const Segment& segment = segments_[static_cast<std::size_t>(i)];
    const QRectF r = rectForSegmentAtIndex(i);
    // Half the padding is kept clear on each side, so a segment of exactly its fitted width has 10
    // points to spare for its content. Above and below just the outline is avoided.
    const QRectF room =
        r.adjusted(kContentPadding / 2, kLineWidth, -kContentPadding / 2, -kLineWidth);
    View* content = segment.label ? static_cast<View*>(segment.label.get())
                                  : static_cast<View*>(segment.imageView.get());
    if (!content) continue;
    const QSizeF natural = contentSize(segment);
    // Content shrinks to the room but never grows beyond its natural size. The inner maximum is
    // for segments narrower than 10 points, whose room has a negative width.
    const QSizeF size(std::min(natural.width(), std::max(room.width(), 0.0)),
                      std::min(natural.height(), std::max(room.height(), 0.0)));
    // The origin is rounded to whole pixels because centring can put it between two, which would
    // blur the text.
    content->setFrame(QRectF(roundToPixels(room.center().x() - size.width() / 2),
                             roundToPixels(room.center().y() - size.height() / 2), size.width(),
                             size.height()));
  }
}

void SegmentedControl::draw(QPainter& painter, const QRectF& /*rect*/) {
  if (segments_.empty()) return;
  QColor tint = tintColor();
  if (!isEnabled()) tint = gfx::color::withAlpha(tint, tint.alphaF() * kDisabledAlpha);
  // A stroke is centred on its path, so without this inset of half a line the outer half of the
  // outline would fall outside the bounds.
  const QRectF outline =
      bounds().adjusted(kLineWidth / 2, kLineWidth / 2, -kLineWidth / 2, -kLineWidth / 2);
  QPainterPath shape;
  shape.addRoundedRect(outline, kCornerRadius, kCornerRadius);

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // Within whatever clips the control already: a clip of its own alone would draw outside a
  // clipping superview.
  painter.save();
  painter.setClipPath(shape, Qt::IntersectClip);
  for (int i = 0; i < numberOfSegments(); ++i) {
    const ControlState state = segmentState(i);
    // Selection is tested first: a selected segment that is being pressed keeps its solid fill.
    if (stateContains(state, ControlState::Selected)) {
      painter.fillRect(rectForSegmentAtIndex(i), tint);
    } else if (stateContains(state, ControlState::Highlighted)) {
      painter.fillRect(rectForSegmentAtIndex(i),
                       gfx::color::withAlpha(tint, tint.alphaF() * kHighlightAlpha));
    }
  }
  // The clip runs along the middle of the outline, so it must go before the stroke or the outer
  // half of the line would be cut off.
  painter.restore();
  QPen pen(tint, kLineWidth);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(shape);
  // Starting at 1 draws a divider at the left edge of each segment but the first, so three
  // segments get two.
  for (int i = 1; i < numberOfSegments(); ++i) {
    const double x = rectForSegmentAtIndex(i).left();
    painter.drawLine(QPointF(x, outline.top()), QPointF(x, outline.bottom()));
  }
  painter.restore();
}

// --- Tracking

bool SegmentedControl::beginTrackingWithTouch(const Touch& touch, const Event* /*event*/) {
  const int index = segmentAtPoint(touch.locationInView(this));
  // A miss gives kNoSegment, which counts as not enabled, so this one test covers both cases.
  // Tracking goes on either way, and the finger can slide on to an enabled segment.
  highlighted_ = isEnabledForSegmentAtIndex(index) ? index : kNoSegment;
  refresh();
  return true;
}

bool SegmentedControl::continueTrackingWithTouch(const Touch& touch, const Event* /*event*/) {
  const int index = isTouchInside() ? segmentAtPoint(touch.locationInView(this)) : kNoSegment;
  const int next = isEnabledForSegmentAtIndex(index) ? index : kNoSegment;
  // refresh() restyles all the segments, so moves within one segment skip it.
  if (next != highlighted_) {
    highlighted_ = next;
    refresh();
  }
  return true;
}

void SegmentedControl::endTrackingWithTouch(const Touch* touch, const Event* event) {
  int index = kNoSegment;
  if (touch && isTouchInside()) index = segmentAtPoint(touch->locationInView(this));
  highlighted_ = kNoSegment;
  if (!isEnabledForSegmentAtIndex(index)) {
    refresh();
    return;
  }
  // Tapping the segment that is already selected is no change, so nothing is sent; a momentary
  // control goes on and reports the tap.
  if (!momentary_ && index == selected_) {
    refresh();
    return;
  }
  // This is stored for a momentary control too, so that an action can read which segment was
  // tapped. The event goes out last, when the index and the appearance are both up to date.
  selected_ = index;
  refresh();
  sendActionsForControlEvents(ControlEvent::ValueChanged, event);
}

void SegmentedControl::cancelTrackingWithEvent(const Event* /*event*/) {
  // The selection was not touched while tracking, so dropping the highlight undoes the whole
  // press.
  highlighted_ = kNoSegment;
  refresh();
}

}  // namespace ui
