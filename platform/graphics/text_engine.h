#pragma once

// Building blocks of the text layout, shared by its source files only.

#include <QTextLayout>
#include <memory>

#include "platform/graphics/attributed_string.h"

namespace gfx::detail {

// Wider than any container; stands for "no limit" (Qt's fixed-point widths stop near 3e7).
constexpr double kUnboundedWidth = 1e6;
// The largest spacing, indent or letter spacing taken.
constexpr double kLargestLength = 1e4;

// A container's width or height as laid out: infinity for every way of saying "no limit" (0,
// less, infinity, NaN or kUnboundedWidth and more).
double limitOf(double length);

Font fontOf(const TextAttributes& attributes);
// The format of text with `attributes` in a layout whose own font is `layoutFont`. Text in that
// font takes it from the layout: a format without font properties is cheaper to make and apply.
QTextCharFormat charFormat(const TextAttributes& attributes, const Font& layoutFont);

// A layout of the characters of `text` in `range` with their formats, ready for lines. The
// layout's own font (used for an empty range) is that of `base`.
std::unique_ptr<QTextLayout> makeLayout(const AttributedString& text, Range range,
                                        const TextAttributes& base, QTextOption::WrapMode wrapMode,
                                        Qt::Alignment alignment);

// `text` laid out as one unwrapped line.
std::unique_ptr<QTextLayout> singleLineLayout(const AttributedString& text,
                                              const TextAttributes& base);

// The width the text of a laid-out line takes.
double lineWidth(const QTextLine& line);

// `content` as one line no wider than `width`, cut with an ellipsis at the head, middle or
// tail (other modes cut at the tail). When `mustElide` is set (more text follows that is not
// shown) a tail-truncated line always ends in an ellipsis. Answers a one-line layout and
// whether anything was cut.
std::unique_ptr<QTextLayout> truncatedLine(const AttributedString& content, double width,
                                           LineBreakMode mode, bool mustElide, bool* truncated);

}  // namespace gfx::detail
