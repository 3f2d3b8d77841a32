/*
 * Lays attributed text out in a container and draws it. The constructor splits the text into
 * paragraphs, breaks each into lines, stacks the lines until the height or line limit is reached,
 * and finally aligns them; each step relies on the results of the one before. The outcome is kept
 * in two parallel lists: `lines` for callers, and `placed`, which tells draw() the Qt line behind
 * each entry. Drawing therefore measures nothing again.
 */
#include "platform/graphics/text_layout.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/graphics/text_engine.h"

namespace gfx {
namespace {

bool isParagraphSeparator(QChar c) {
  // The line separator U+2028 counts as well, so the text after it starts a new paragraph with its
  // own first-line indent and paragraph spacing.
  return c == u'\n' || c == u'\r' || c == QChar(0x2029) || c == QChar(0x2028);
}

bool isTruncating(LineBreakMode mode) {
  return mode == LineBreakMode::TruncateHead || mode == LineBreakMode::TruncateTail ||
         mode == LineBreakMode::TruncateMiddle;
}

// Spacing and indents are never negative; absurd ones are cut to what Qt's fixed-point
// positions can hold.
double validLength(double length) {
  return std::isfinite(length) ? std::clamp(length, 0.0, detail::kLargestLength) : 0.0;
}

ParagraphStyle validStyle(ParagraphStyle style) {
  style.lineSpacing = validLength(style.lineSpacing);
  style.paragraphSpacing = validLength(style.paragraphSpacing);
  style.firstLineHeadIndent = validLength(style.firstLineHeadIndent);
  return style;
}

// `base` holds the attributes at one character of the paragraph and supplies its style and the
// layout's own font. When `truncated` is set, stack() places its line instead of those of
// `layout`.
struct Paragraph {
  Range range;
  ParagraphStyle style;
  TextAttributes base;
  std::unique_ptr<QTextLayout> layout;
  // The one-line stand-in of a paragraph that does not wrap and is too wide.
  std::unique_ptr<QTextLayout> truncated;
  bool clipped = false;
};

// The paragraphs of the text; a separator at the very end opens a last, empty one.
std::vector<Paragraph> splitParagraphs(const AttributedString& text) {
  std::vector<Paragraph> paragraphs;
  const QString& s = text.string();
  int start = 0;
  const int length = text.length();
  // The pass at i == length closes the last paragraph as if a separator stood there. "a\n" gives
  // the ranges {0, 1} and {2, 0}. The text must not be empty, or the style index below would be
  // -1.
  for (int i = 0; i <= length; ++i) {
    if (i < length && !isParagraphSeparator(s.at(i))) continue;
    Paragraph paragraph;
    paragraph.range = Range{start, i - start};
    // An empty paragraph takes the attributes of its separator, or of the one before it.
    const int styleIndex = i > start ? start : (i < length ? i : i - 1);
    paragraph.base = text.attributesAt(styleIndex);
    paragraph.style = validStyle(paragraph.base.paragraphStyle.value_or(ParagraphStyle{}));
    paragraphs.push_back(std::move(paragraph));
    // A carriage return and line feed make one break: in "a\r\nb" the second paragraph starts at
    // 3, with no empty one between.
    if (i < length && s.at(i) == u'\r' && i + 1 < length && s.at(i + 1) == u'\n') ++i;
    start = i + 1;
  }
  return paragraphs;
}

double lineHeightOf(const QTextLine& line, bool usesFontLeading) {
  return line.ascent() + line.descent() + (usesFontLeading ? line.leading() : 0.0);
}

}  // namespace

struct TextLayout::Impl {
  // One line as draw() needs it: line `index` of `layout`, with `available` being the width left
  // after the indent, or infinity without a limit. The pointers do not own anything; they point
  // into `paragraphs` and `lastLineStandIns`, so `paragraphs` must not grow or be reordered once
  // stacking has begun.
  struct Placed {
    const Paragraph* paragraph = nullptr;
    QTextLayout* layout = nullptr;
    int index = 0;
    double indent = 0;
    double available = 0;
    bool clipped = false;
  };

  std::vector<Paragraph> paragraphs;
  std::vector<std::unique_ptr<QTextLayout>> lastLineStandIns;
  std::vector<Line> lines;
  std::vector<Placed> placed;
  QSizeF used{0, 0};
  bool truncated = false;

  void layOutParagraph(const AttributedString& text, Paragraph& paragraph, double width,
                       bool wrapsTruncating);
  void stack(const AttributedString& text, double width, double height,
             const TextDrawingOptions& options);
  void truncateLastLine(const AttributedString& text, const Paragraph& paragraph,
                        const TextDrawingOptions& options);
  void align(double width);
};

void TextLayout::Impl::layOutParagraph(const AttributedString& text, Paragraph& paragraph,
                                       double width, bool wrapsTruncating) {
  const LineBreakMode mode = paragraph.style.lineBreakMode;
  // Without a width limit nothing wraps, whatever the mode.
  const bool wraps = std::isfinite(width) && (mode == LineBreakMode::WordWrap ||
                                              mode == LineBreakMode::CharWrap || wrapsTruncating);
  QTextOption::WrapMode wrapMode = QTextOption::NoWrap;
  if (wraps) {
    wrapMode = mode == LineBreakMode::CharWrap ? QTextOption::WrapAnywhere
                                               : QTextOption::WrapAtWordBoundaryOrAnywhere;
  }
  const Qt::Alignment alignment =
      paragraph.style.alignment == TextAlignment::Justified ? Qt::AlignJustify : Qt::AlignLeft;
  paragraph.layout = detail::makeLayout(text, paragraph.range, paragraph.base, wrapMode, alignment);

  QTextLayout& layout = *paragraph.layout;
  layout.beginLayout();
  // Runs until Qt has no text left. An empty paragraph still gets one line, which is how blank
  // lines take up height.
  for (bool first = true;; first = false) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    const double indent = first ? paragraph.style.firstLineHeadIndent : 0.0;
    line.setLineWidth(wraps ? std::max(width - indent, 0.0) : detail::kUnboundedWidth);
  }
  layout.endLayout();
  // What follows is for an unwrapped paragraph in a limited width, which has a single line to
  // check.
  if (wraps || !std::isfinite(width) || layout.lineCount() == 0) return;

  // With a width of 100 and an indent of 20, a line of 95 exceeds the 80 available and is cut,
  // although it would fit without the indent.
  const double available = std::max(width - paragraph.style.firstLineHeadIndent, 0.0);
  if (detail::lineWidth(layout.lineAt(0)) <= available) return;
  if (isTruncating(mode)) {
    bool cut = false;
    paragraph.truncated =
        detail::truncatedLine(text.substring(paragraph.range), available, mode, false, &cut);
  } else {
    // The layout keeps its full line; draw() cuts it with a clip rectangle.
    paragraph.clipped = true;
  }
  truncated = true;
}

// Places lines from the top down and stops at the first that exceeds a limit, giving the line
// before it the chance to show that text was left out.
void TextLayout::Impl::stack(const AttributedString& text, double width, double height,
                             const TextDrawingOptions& options) {
  double y = 0;
  double spacingBefore = 0;
  const Paragraph* lastParagraph = nullptr;
  for (Paragraph& paragraph : paragraphs) {
    QTextLayout* layout = paragraph.truncated ? paragraph.truncated.get() : paragraph.layout.get();
    for (int i = 0; i < layout->lineCount(); ++i) {
      QTextLine line = layout->lineAt(i);
      const double lineHeight = lineHeightOf(line, options.usesFontLeading);
      const double top = lines.empty() ? 0.0 : y + spacingBefore;
      const bool withinLines =
          options.maximumNumberOfLines <= 0 ||
          lines.size() < static_cast<std::size_t>(options.maximumNumberOfLines);
      // The first line is always shown, even in a container too low for it.
      if (!lines.empty() && (!withinLines || top + lineHeight > height + 1e-9)) {
        truncated = true;
        // The last line placed may belong to an earlier paragraph than the line that did not fit,
        // so its own paragraph is passed.
        if (lastParagraph) truncateLastLine(text, *lastParagraph, options);
        return;
      }
      const double indent = i == 0 ? paragraph.style.firstLineHeadIndent : 0.0;
      line.setPosition(QPointF(indent, top));
      Line info;
      info.rect = QRectF(indent, top, detail::lineWidth(line), lineHeight);
      info.baseline = top + line.ascent();
      info.range = paragraph.truncated
                       ? paragraph.range
                       : Range{paragraph.range.location + line.textStart(), line.textLength()};
      info.text = layout->text().mid(line.textStart(), line.textLength());
      info.truncated = paragraph.truncated != nullptr;
      lines.push_back(info);
      // Must stay paired with the push above, as align() and draw() use one index for both lists.
      placed.push_back(
          {&paragraph, layout, i, indent, std::max(width - indent, 0.0), paragraph.clipped});
      y = top + lineHeight;
      spacingBefore = paragraph.style.lineSpacing;
      lastParagraph = &paragraph;
    }
    spacingBefore = paragraph.style.lineSpacing + paragraph.style.paragraphSpacing;
  }
}

// Swaps the last placed line for a one-line layout that shows the cut. A truncating paragraph
// keeps its own mode if either option is set; other modes are cut at the tail, and just when
// truncatesLastVisibleLine is set. In the remaining cases the line stays as it was wrapped.
void TextLayout::Impl::truncateLastLine(const AttributedString& text, const Paragraph& paragraph,
                                        const TextDrawingOptions& options) {
  const LineBreakMode mode = paragraph.style.lineBreakMode;
  LineBreakMode cut;
  if (isTruncating(mode) &&
      (options.truncatesLastVisibleLine || options.wrapsTruncatingParagraphs)) {
    cut = mode;
  } else if (options.truncatesLastVisibleLine) {
    cut = LineBreakMode::TruncateTail;
  } else {
    return;
  }
  Line& line = lines.back();
  Placed& where = placed.back();
  if (where.layout == paragraph.truncated.get()) return;  // already one cut line
  // Takes everything from the line's start to the paragraph's end, so the cut can use text that
  // had wrapped further down. If the paragraph ends at 50 and the line starts at 30, this is {30,
  // 20}.
  const Range rest{line.range.location, paragraph.range.end() - line.range.location};
  bool didCut = false;
  auto standIn = detail::truncatedLine(text.substring(rest), where.available, cut, true, &didCut);
  if (standIn->lineCount() == 0) return;
  QTextLine cutLine = standIn->lineAt(0);
  cutLine.setPosition(QPointF(where.indent, line.baseline - cutLine.ascent()));
  line.rect.setWidth(detail::lineWidth(cutLine));
  line.range = rest;
  line.text = standIn->text();
  line.truncated = didCut;
  where.layout = standIn.get();
  where.index = 0;
  where.clipped = false;
  // Moving the pointer leaves the layout at the same address, so `where.layout` stays valid while
  // the list owns it.
  lastLineStandIns.push_back(std::move(standIn));
}

// Runs after stack(), since truncating the last line changes its width.
void TextLayout::Impl::align(double width) {
  double widest = 0;
  for (const Line& line : lines)
    widest = std::max(widest, line.rect.right());
  // Without a width limit, lines are aligned against the widest one.
  const double container = std::isfinite(width) ? width : widest;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Line& line = lines[i];
    Placed& where = placed[i];
    const TextAlignment alignment = where.paragraph->style.alignment;
    // With a container of 200, an indent of 20 and a line of 100, the room is 80: centring shifts
    // by 40, right alignment by 80. A line wider than its space is not shifted.
    const double room = std::max(container - where.indent - line.rect.width(), 0.0);
    double shift = 0;
    if (alignment == TextAlignment::Center) shift = room / 2;
    if (alignment == TextAlignment::Right) shift = room;
    if (shift == 0) continue;
    line.rect.translate(shift, 0);
    QTextLine textLine = where.layout->lineAt(where.index);
    // Moves the Qt line along with the reported rectangle, as drawing goes by the Qt line's
    // position.
    textLine.setPosition(textLine.position() + QPointF(shift, 0));
  }
  // `widest` was taken before the shifts, so the used width excludes the empty space that centring
  // or right alignment puts before a line.
  used = QSizeF(widest, lines.empty() ? 0.0 : lines.back().rect.bottom());
}

TextLayout::TextLayout(const AttributedString& text, QSizeF containerSize,
                       const TextDrawingOptions& options)
    : impl_(std::make_unique<Impl>()) {
  // Empty text has no lines and a used size of 0 by 0.
  if (text.isEmpty()) return;
  const double width = detail::limitOf(containerSize.width());
  const double height = detail::limitOf(containerSize.height());
  impl_->paragraphs = splitParagraphs(text);
  for (Paragraph& paragraph : impl_->paragraphs) {
    impl_->layOutParagraph(text, paragraph, width, options.wrapsTruncatingParagraphs);
  }
  impl_->stack(text, width, height, options);
  impl_->align(width);
}

TextLayout::~TextLayout() = default;
// A move hands over the Impl itself, so the pointers inside it stay valid. The source is left
// without one and may then just be destroyed or assigned to.
TextLayout::TextLayout(TextLayout&&) noexcept = default;
TextLayout& TextLayout::operator=(TextLayout&&) noexcept = default;

QSizeF TextLayout::usedSize() const {
  return impl_->used;
}
const std::vector<TextLayout::Line>& TextLayout::lines() const {
  return impl_->lines;
}
bool TextLayout::isTruncated() const {
  return impl_->truncated;
}

double TextLayout::firstBaseline() const {
  return impl_->lines.empty() ? 0.0 : impl_->lines.front().baseline;
}

void TextLayout::draw(QPainter& painter, QPointF origin) const {
  for (std::size_t i = 0; i < impl_->placed.size(); ++i) {
    const Impl::Placed& where = impl_->placed[i];
    const QTextLine line = where.layout->lineAt(where.index);
    if (where.clipped) {
      const Line& info = impl_->lines[i];
      painter.save();
      // The clip starts at the indent, without any alignment shift, because a clipped line is
      // wider than its space and so was never shifted. Intersecting keeps the caller's own clip in
      // force.
      painter.setClipRect(QRectF(origin.x() + where.indent, origin.y() + info.rect.top(),
                                 where.available, info.rect.height()),
                          Qt::IntersectClip);
      line.draw(&painter, origin);
      painter.restore();
    } else {
      line.draw(&painter, origin);
    }
  }
}

}  // namespace gfx
