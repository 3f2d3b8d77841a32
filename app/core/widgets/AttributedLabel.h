#pragma once

#include <QColor>
#include <QSizeF>
#include <QString>
#include <optional>

#include "platform/graphics/attributed_string.h"
#include "platform/graphics/font.h"
#include "platform/graphics/text_attributes.h"
#include "platform/ui/controls/label.h"

// A label whose text carries a colour, a font and an underline per range, drawn top-down in
// the label's rectangle from `attString` alone (the label's alignment does not apply; parts of
// the text without a font or colour of their own take the label's font and text colour).
//
// - setText sets the label's text and makes `attString` that text with one paragraph style
//   over all of it (word wrapping, line spacing 1), dropping earlier ranges; a null text gives
//   no styled text, which draws nothing.
// - The range operations apply only when start ≥ 0, length ≥ 0, start ≤ L − 1 and
//   start + length ≤ L, for a text of L UTF-16 units; otherwise they change nothing. They do
//   not redraw: set the text and the ranges before the label shows, or call setNeedsDisplay.
class AttributedLabel : public ui::Label {
 public:
  explicit AttributedLabel(const QRectF& frame = {});
  ~AttributedLabel() override;

  // Hides the label's own setText: call it on the AttributedLabel.
  void setText(const QString& text);
  void setColor(const QColor& color, long start, long length);
  // The font of the same family and size, for the range.
  void setFont(const gfx::Font& font, long start, long length);
  // An underline style by the platform's number (0 none, 1 single, 2 thick, 9 double); other
  // numbers underline singly.
  void setStyle(long underlineStyle, long start, long length);
  // Plain setFont of the label: the font of the parts without one.
  using ui::Label::setFont;

  // The size the styled text needs within `size` (a width or height of 0 does not limit);
  // (0, 0) without styled text.
  QSizeF sizeWithConstraints(QSizeF size) const;

  const std::optional<gfx::AttributedString>& attString() const { return attString_; }
  void setAttString(std::optional<gfx::AttributedString> text) { attString_ = std::move(text); }

  // Overridden from ui::Label:
  void draw(QPainter& painter, const QRectF& rect) override;

 private:
  bool addToRange(const gfx::TextAttributes& attributes, long start, long length);
  // `attString` with the label's font and colour where it has none.
  gfx::AttributedString resolved() const;

  std::optional<gfx::AttributedString> attString_;
};
