#pragma once

#include <QColor>
#include <QString>
#include <memory>
#include <optional>

#include "platform/graphics/attributed_string.h"
#include "platform/graphics/font.h"
#include "platform/graphics/text_attributes.h"
#include "platform/ui/views/view.h"

namespace gfx {
class TextLayout;
}

namespace ui {

// Read-only text: plain text in one font, colour and alignment, or attributed text whose
// characters carry their own. The text is laid out in the bounds (wrapped and truncated by the
// number of lines and the line-break mode) and centred vertically. A label takes no touches
// unless user interaction is switched on.
class Label : public View {
 public:
  static constexpr double kDefaultFontSize = 17;

  explicit Label(const QRectF& frame = {});
  ~Label() override;

  // The plain text; with attributed text, its characters.
  QString text() const;
  // Replaces any attributed text with plain text in the label's font, colour and alignment.
  void setText(const QString& text);
  // The attributed text; plain text comes back with the label's attributes applied.
  gfx::AttributedString attributedText() const;
  // Attributes the text lacks (font, colour, paragraph style) are the label's.
  void setAttributedText(const gfx::AttributedString& text);
  bool hasAttributedText() const { return attributed_.has_value(); }

  // Setting the font, colour or alignment also applies it to the whole attributed text.
  gfx::Font font() const { return font_; }
  void setFont(const gfx::Font& font);
  QColor textColor() const { return textColor_; }
  void setTextColor(const QColor& color);
  gfx::TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(gfx::TextAlignment alignment);
  // 0: as many lines as the text needs.
  int numberOfLines() const { return numberOfLines_; }
  void setNumberOfLines(int lines);
  gfx::LineBreakMode lineBreakMode() const { return lineBreakMode_; }
  void setLineBreakMode(gfx::LineBreakMode mode);

  // A one-line label shrinks its font until the text fits its width, down to
  // minimumScaleFactor times the font size (0, the default, keeps the font as it is).
  bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
  void setAdjustsFontSizeToFitWidth(bool adjusts);
  double minimumScaleFactor() const { return minimumScaleFactor_; }
  void setMinimumScaleFactor(double factor);

  // Drawn in highlightedTextColor (when set) while highlighted.
  QColor highlightedTextColor() const { return highlightedTextColor_; }
  void setHighlightedTextColor(const QColor& color);
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);
  // A disabled label draws its text greyed.
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);

  // The width a multi-line label wraps at for its intrinsic size (0: unlimited).
  double preferredMaxLayoutWidth() const { return preferredMaxLayoutWidth_; }
  void setPreferredMaxLayoutWidth(double width);

  // Whether the text is reported to accessibility and the test driver (a button's own title
  // label is not: the button reports it).
  bool isAccessibilityElement() const { return accessibilityElement_; }
  void setIsAccessibilityElement(bool element) { accessibilityElement_ = element; }

  // The rectangle the text takes in `bounds` with a line limit (0: none).
  QRectF textRectForBounds(const QRectF& bounds, int numberOfLines) const;

  // Single-line labels are as wide as their text whatever width is offered; others wrap at the
  // offered width (0: unlimited). Sizes are rounded up to whole device pixels.
  QSizeF sizeThatFits(const QSizeF& size) const override;
  QSizeF intrinsicContentSize() const override;
  double firstBaselineOffsetFromTop() const override;
  double lastBaselineOffsetFromTop() const override;
  void draw(QPainter& painter, const QRectF& rect) override;
  QString accessibilityText() const override;

 private:
  // The text with every attribute filled in, with the font scaled by `fontScale`.
  gfx::AttributedString resolvedText(double fontScale = 1) const;
  gfx::TextDrawingOptions drawingOptions(int numberOfLines) const;
  // The font scale that makes a one-line text fit the width (1 when it fits or may not shrink).
  double fittingFontScale(double width) const;
  std::shared_ptr<const gfx::TextLayout> layoutIn(const QRectF& bounds, double fontScale) const;
  void textChanged();

  QString text_;
  std::optional<gfx::AttributedString> attributed_;
  gfx::Font font_;
  QColor textColor_;
  QColor highlightedTextColor_;
  gfx::TextAlignment alignment_ = gfx::TextAlignment::Natural;
  gfx::LineBreakMode lineBreakMode_ = gfx::LineBreakMode::TruncateTail;
  int numberOfLines_ = 1;
  double minimumScaleFactor_ = 0;
  double preferredMaxLayoutWidth_ = 0;
  bool adjustsFontSize_ = false;
  bool highlighted_ = false;
  bool enabled_ = true;
  bool accessibilityElement_ = true;
};

}  // namespace ui
