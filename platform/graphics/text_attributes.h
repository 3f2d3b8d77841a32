#pragma once

#include <QColor>
#include <optional>

#include "platform/graphics/font.h"

namespace gfx {

// The numbers are the platform's own, so stored or configured values keep their meaning.
enum class TextAlignment { Left = 0, Center = 1, Right = 2, Justified = 3, Natural = 4 };

enum class LineBreakMode {
  WordWrap = 0,
  CharWrap = 1,
  Clip = 2,
  TruncateHead = 3,
  TruncateTail = 4,
  TruncateMiddle = 5,
};

// Every style but None draws one line of the font's underline thickness.
enum class UnderlineStyle { None = 0, Single = 1, Thick = 2, Double = 9 };

struct ParagraphStyle {
  // Extra space between the lines of a paragraph, and after a paragraph before the next.
  double lineSpacing = 0;
  double paragraphSpacing = 0;
  TextAlignment alignment = TextAlignment::Natural;
  LineBreakMode lineBreakMode = LineBreakMode::WordWrap;
  // Indent of the first line of each paragraph from the leading edge.
  double firstLineHeadIndent = 0;

  bool operator==(const ParagraphStyle&) const = default;
};

enum class AttributeKey {
  Font,
  ForegroundColor,
  BackgroundColor,
  Kern,
  UnderlineStyle,
  UnderlineColor,
  StrikethroughStyle,
  ParagraphStyle,
};

// The attributes of a stretch of text; an absent value means the default (the system font
// of the default size, black text, no background, no extra spacing, no lines, the default
// paragraph style).
struct TextAttributes {
  std::optional<Font> font;
  std::optional<QColor> foregroundColor;
  std::optional<QColor> backgroundColor;
  // Extra space after every character, in points.
  std::optional<double> kern;
  std::optional<UnderlineStyle> underlineStyle;
  // Without it the underline takes the text colour.
  std::optional<QColor> underlineColor;
  std::optional<UnderlineStyle> strikethroughStyle;
  std::optional<ParagraphStyle> paragraphStyle;

  // Takes every value `other` has, keeping the others.
  void merge(const TextAttributes& other);
  void remove(AttributeKey key);
  bool isEmpty() const;

  bool operator==(const TextAttributes&) const = default;
};

// How text is laid out in a container beyond what its attributes say.
struct TextDrawingOptions {
  // 0: as many lines as fit.
  int maximumNumberOfLines = 0;
  // When text is left over, the last line shown ends in an ellipsis (for wrapping paragraphs)
  // or is cut the way its truncating line-break mode says.
  bool truncatesLastVisibleLine = false;
  // Lines are as high as their fonts' ascender, descender and leading; without it the leading
  // is left out.
  bool usesFontLeading = true;
  // Label behaviour: paragraphs in a clipping or truncating mode still wrap by words, and only
  // the last line shown is clipped or truncated. Without it such a paragraph is one line.
  bool wrapsTruncatingParagraphs = false;
};

}  // namespace gfx
