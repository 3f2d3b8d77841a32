/*
 * Lays out and draws a label's text, and answers size and baseline questions from the same layout.
 * Setters store the style and also write it into the attributed text when there is one. Measuring
 * and drawing then go through resolvedText(), which merges the label's defaults with each run's
 * attributes, and through a shared gfx::TextLayout. Drawing, the text rectangle and the baselines
 * use the shrunken font from fittingFontScale(), while sizeThatFits() measures at full size.
 * Setters that can change the size call textChanged(); purely visual ones only ask for a redraw.
 */
#include "platform/ui/controls/label.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/graphics/color.h"
#include "platform/graphics/text.h"
#include "platform/graphics/text_layout.h"
#include "platform/ui/layers/pixel_rounding.h"

namespace ui {

namespace {

// The smallest font a shrinking label goes down to, whatever its scale factor says.
constexpr double kSmallestShrunkFontSize = 4;
// Multiplies the colour's own alpha, so text at alpha 0.5 is drawn at 0.22 when disabled.
constexpr double kDisabledTextAlpha = 0.44;

}  // namespace

Label::Label(const QRectF& frame)
    : View(frame), font_(gfx::Font::system(kDefaultFontSize)), textColor_(Qt::black) {
  setUserInteractionEnabled(false);
  // Wrapping, truncation and centring depend on the bounds, so a new size needs a new drawing.
  setContentMode(ContentMode::Redraw);
}

Label::~Label() = default;

QString Label::text() const {
  return attributed_ ? attributed_->string() : text_;
}

void Label::setText(const QString& text) {
  // Equal characters are no reason to return early while attributed text is set, since its
  // attributes still have to go.
  if (!attributed_ && text_ == text) return;
  attributed_.reset();
  text_ = text;
  textChanged();
}

gfx::AttributedString Label::attributedText() const {
  if (attributed_) return *attributed_;
  return gfx::AttributedString(text_,
                               gfx::textAttributes(font_, textColor_, alignment_, lineBreakMode_));
}

void Label::setAttributedText(const gfx::AttributedString& text) {
  attributed_ = text;
  text_ = text.string();
  textChanged();
}

void Label::setFont(const gfx::Font& font) {
  font_ = font;
  // The range covers the whole text, so fonts set on single runs are replaced too.
  if (attributed_) attributed_->addAttributes({.font = font}, {0, attributed_->length()});
  textChanged();
}

void Label::setTextColor(const QColor& color) {
  // An invalid colour means black, which keeps textColor_ valid for the merge in resolvedText().
  textColor_ = color.isValid() ? color : QColor(Qt::black);
  if (attributed_) {
    attributed_->addAttributes({.foregroundColor = textColor_}, {0, attributed_->length()});
  }
  setNeedsDisplay();
}

void Label::setTextAlignment(gfx::TextAlignment alignment) {
  alignment_ = alignment;
  if (attributed_) {
    // Each run keeps its own paragraph settings but takes the new alignment.
    for (const auto& run : std::vector(attributed_->runs())) {
      // The loop runs over a copy of the runs because addAttributes() changes the text they belong
      // to.
      gfx::ParagraphStyle style = run.attributes.paragraphStyle.value_or(gfx::ParagraphStyle{});
      // A run without a paragraph style has been using the label's line-break mode; the new style
      // must carry that mode, or its own default would take over.
      if (!run.attributes.paragraphStyle) style.lineBreakMode = lineBreakMode_;
      style.alignment = alignment;
      attributed_->addAttributes({.paragraphStyle = style}, run.range);
    }
  }
  setNeedsDisplay();
}

void Label::setNumberOfLines(int lines) {
  numberOfLines_ = std::max(lines, 0);
  textChanged();
}

void Label::setLineBreakMode(gfx::LineBreakMode mode) {
  lineBreakMode_ = mode;
  textChanged();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts) {
  adjustsFontSize_ = adjusts;
  setNeedsDisplay();
}

void Label::setMinimumScaleFactor(double factor) {
  // A factor that is not finite becomes 0, which turns shrinking off in fittingFontScale().
  minimumScaleFactor_ = std::isfinite(factor) ? std::clamp(factor, 0.0, 1.0) : 0.0;
  setNeedsDisplay();
}

void Label::setHighlightedTextColor(const QColor& color) {
  highlightedTextColor_ = color;
  if (highlighted_) setNeedsDisplay();
}

void Label::setHighlighted(bool highlighted) {
  if (highlighted_ == highlighted) return;
  highlighted_ = highlighted;
  setNeedsDisplay();
}

void Label::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  setNeedsDisplay();
}

void Label::setPreferredMaxLayoutWidth(double width) {
  preferredMaxLayoutWidth_ = std::isfinite(width) ? std::max(width, 0.0) : 0.0;
  invalidateIntrinsicContentSize();
}

void Label::textChanged() {
  invalidateIntrinsicContentSize();
  setNeedsDisplay();
}

// --- Layout of the text

gfx::AttributedString Label::resolvedText(double fontScale) const {
  // An invalid highlighted colour counts as unset, and the highlighted label then keeps its normal
  // colours.
  std::optional<QColor> overrideColor;
  if (highlighted_ && highlightedTextColor_.isValid()) overrideColor = highlightedTextColor_;

  gfx::TextAttributes defaults = gfx::textAttributes(font_, textColor_, alignment_, lineBreakMode_);
  if (!defaults.paragraphStyle) defaults.paragraphStyle = gfx::ParagraphStyle{};

  gfx::AttributedString source = attributedText();
  gfx::AttributedString out;
  for (const auto& run : source.runs()) {
    // The label's attributes go in first and the run's are merged over them, so the label only
    // fills what the run lacks.
    gfx::TextAttributes attributes = defaults;
    attributes.merge(run.attributes);
    if (overrideColor) attributes.foregroundColor = overrideColor;
    // Dimming comes after the highlight override, so a label that is both highlighted and disabled
    // shows the highlight colour dimmed.
    if (!enabled_ && attributes.foregroundColor) {
      const QColor c = *attributes.foregroundColor;
      attributes.foregroundColor = gfx::color::withAlpha(c, c.alphaF() * kDisabledTextAlpha);
    }
    if (fontScale != 1 && attributes.font) {
      // Each run is scaled from its own size, which keeps the proportions of mixed fonts.
      attributes.font = attributes.font->withSize(attributes.font->pointSize() * fontScale);
    }
    out.append(source.string().mid(run.range.location, run.range.length), attributes);
  }
  return out;
}

gfx::TextDrawingOptions Label::drawingOptions(int numberOfLines) const {
  gfx::TextDrawingOptions options;
  options.maximumNumberOfLines = numberOfLines;
  options.wrapsTruncatingParagraphs = true;
  return options;
}

double Label::fittingFontScale(double width) const {
  // Shrinking needs the switch on, exactly one line and a factor above 0; otherwise the scale is
  // 1.
  if (!adjustsFontSize_ || numberOfLines_ != 1 || minimumScaleFactor_ <= 0) return 1;
  if (!std::isfinite(width) || width <= 0 || text().isEmpty()) return 1;
  const double natural = resolvedText().size().width();
  if (natural <= width) return 1;
  // Turns the smallest point size into a scale of the label's font: 4 / 17 is about 0.235.
  const double smallest = font_.pointSize() > 0 ? kSmallestShrunkFontSize / font_.pointSize() : 1;
  // The larger of the two limits holds, capped at 1 so that a font already below 4 points is never
  // enlarged.
  const double floor = std::min(1.0, std::max(minimumScaleFactor_, smallest));
  // Widths do not shrink exactly in proportion to the font: step down until the text fits.
  double scale = std::max(floor, width / natural);
  // Text 200 wide in a width of 150 starts at 0.75 and, if still too wide, goes on to 0.7275. The
  // floor ends the loop, and text that is too wide even there is left to truncation.
  while (scale > floor && resolvedText(scale).size().width() > width) {
    scale = std::max(floor, scale * 0.97);
  }
  return scale;
}

std::shared_ptr<const gfx::TextLayout> Label::layoutIn(const QRectF& bounds,
                                                       double fontScale) const {
  return gfx::TextLayout::shared(resolvedText(fontScale), bounds.size(),
                                 drawingOptions(numberOfLines_));
}

QRectF Label::textRectForBounds(const QRectF& bounds, int numberOfLines) const {
  if (text().isEmpty()) return QRectF(bounds.topLeft(), QSizeF(0, 0));
  const auto layout = gfx::TextLayout::shared(resolvedText(fittingFontScale(bounds.width())),
                                              bounds.size(), drawingOptions(numberOfLines));
  QRectF used;
  for (const auto& line : layout->lines())
    used = used.isNull() ? line.rect : used.united(line.rect);
  const double height = layout->usedSize().height();
  // The same centring is used in draw() and for both baselines; change them together, or the
  // reported positions drift from the drawn text.
  const double top = roundToPixels(bounds.y() + (bounds.height() - height) / 2);
  return QRectF(bounds.x() + used.x(), top, used.width(), height);
}

QSizeF Label::sizeThatFits(const QSizeF& size) const {
  if (text().isEmpty()) return {0, 0};
  // One line is measured with width 0, meaning unlimited, so it reports its natural width. The
  // offered height is not used.
  const double width = numberOfLines_ == 1 ? 0.0 : size.width();
  const auto layout = gfx::TextLayout::shared(resolvedText(), QSizeF(std::max(width, 0.0), 0),
                                              drawingOptions(numberOfLines_));
  // Rounding down could leave the label a fraction narrower than its text and cause truncation.
  return ceilToPixels(layout->usedSize());
}

QSizeF Label::intrinsicContentSize() const {
  double width = 0;
  if (numberOfLines_ != 1) {
    // Without a preferred width a multi-line label wraps at its current width, so its intrinsic
    // height depends on the bounds.
    width = preferredMaxLayoutWidth_ > 0 ? preferredMaxLayoutWidth_ : bounds().width();
  }
  return sizeThatFits(QSizeF(width, 0));
}

double Label::firstBaselineOffsetFromTop() const {
  const QRectF b = bounds();
  if (text().isEmpty()) {
    // With no text there is no layout, so the baseline is that of one centred line in the label's
    // font.
    return roundToPixels((b.height() - font_.lineHeight()) / 2) + font_.ascender();
  }
  const auto layout = layoutIn(b, fittingFontScale(b.width()));
  const double top = roundToPixels((b.height() - layout->usedSize().height()) / 2);
  return top + layout->firstBaseline();
}

double Label::lastBaselineOffsetFromTop() const {
  const QRectF b = bounds();
  if (text().isEmpty()) return firstBaselineOffsetFromTop();
  const auto layout = layoutIn(b, fittingFontScale(b.width()));
  const double top = roundToPixels((b.height() - layout->usedSize().height()) / 2);
  const auto& lines = layout->lines();
  return lines.empty() ? top : top + lines.back().baseline;
}

void Label::draw(QPainter& painter, const QRectF& /*rect*/) {
  if (text().isEmpty()) return;
  const QRectF b = bounds();
  const auto layout = layoutIn(b, fittingFontScale(b.width()));
  // Text taller than the bounds gives a negative offset and overflows equally above and below.
  const double top = roundToPixels(b.y() + (b.height() - layout->usedSize().height()) / 2);
  layout->draw(painter, QPointF(b.x(), top));
}

QString Label::accessibilityText() const {
  return accessibilityElement_ ? text() : QString();
}

}  // namespace ui
