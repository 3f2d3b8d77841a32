/*
 * Translates attributed text into Qt text layouts. A character range and its runs become a
 * QTextLayout with one format range per overlapping run, and the caller then creates the lines, or
 * singleLineLayout() does so for a single unwrapped line.
 */
#include "platform/graphics/text_engine.h"

#include <QTextCharFormat>
#include <algorithm>
#include <cmath>

namespace gfx::detail {

double limitOf(double length) {
  // 320 stays 320, while 0, -5, NaN and 1e6 all become infinity, so callers can test for a limit
  // with isfinite alone.
  return std::isfinite(length) && length > 0 && length < kUnboundedWidth ? length : INFINITY;
}

Font fontOf(const TextAttributes& attributes) {
  return attributes.font.value_or(Font());
}

QTextCharFormat charFormat(const TextAttributes& attributes, const Font& layoutFont) {
  QTextCharFormat format;
  const Font font = fontOf(attributes);
  if (font != layoutFont) format.setFont(font.qfont(), QTextCharFormat::FontPropertiesAll);
  // Set even for the default black, since QTextLayout draws text without a foreground in the
  // painter's current pen.
  format.setForeground(attributes.foregroundColor.value_or(QColor(Qt::black)));
  if (attributes.backgroundColor) format.setBackground(*attributes.backgroundColor);
  if (attributes.kern && std::isfinite(*attributes.kern) && *attributes.kern != 0) {
    format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    format.setFontLetterSpacing(std::clamp(*attributes.kern, -kLargestLength, kLargestLength));
  }
  if (attributes.underlineStyle && *attributes.underlineStyle != UnderlineStyle::None) {
    // Thick and Double also come out as a single line here.
    format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    if (attributes.underlineColor) format.setUnderlineColor(*attributes.underlineColor);
  }
  if (attributes.strikethroughStyle && *attributes.strikethroughStyle != UnderlineStyle::None) {
    format.setFontStrikeOut(true);
  }
  return format;
}

std::unique_ptr<QTextLayout> makeLayout(const AttributedString& text, Range range,
                                        const TextAttributes& base, QTextOption::WrapMode wrapMode,
                                        Qt::Alignment alignment) {
  const Font layoutFont = fontOf(base);
  auto layout = std::make_unique<QTextLayout>(text.string().mid(range.location, range.length),
                                              layoutFont.qfont());
  QTextOption option;
  option.setWrapMode(wrapMode);
  option.setAlignment(alignment);
  option.setTextDirection(Qt::LeftToRight);
  option.setUseDesignMetrics(true);
  layout->setTextOption(option);
  // Keeps the shaped glyphs after endLayout(), so that drawing need not shape the text again.
  layout->setCacheEnabled(true);

  QList<QTextLayout::FormatRange> formats;
  for (const AttributedString::Run& run : text.runs()) {
    // Format ranges count from the start of the layout's own text. With a range of 5 to 12, a run
    // from 3 to 8 is cut to 5 to 8 and becomes start 0, length 3.
    const int start = std::max(run.range.location, range.location);
    const int end = std::min(run.range.end(), range.end());
    if (start >= end) continue;
    formats.append({start - range.location, end - start, charFormat(run.attributes, layoutFont)});
  }
  layout->setFormats(formats);
  return layout;
}

std::unique_ptr<QTextLayout> singleLineLayout(const AttributedString& text,
                                              const TextAttributes& base) {
  auto layout = makeLayout(text, Range{0, text.length()}, base, QTextOption::NoWrap, Qt::AlignLeft);
  layout->beginLayout();
  QTextLine line = layout->createLine();
  if (line.isValid()) line.setLineWidth(kUnboundedWidth);
  layout->endLayout();
  return layout;
}

double lineWidth(const QTextLine& line) {
  // The natural width is that of the text itself; the width set on an unwrapped line would be
  // kUnboundedWidth.
  return line.naturalTextWidth();
}

}  // namespace gfx::detail
