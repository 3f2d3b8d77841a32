#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

#include "platform/graphics/attributed_string.h"

class QPainter;

namespace gfx {

// Attributed text laid out in a container: paragraphs split at line breaks, wrapped to the
// container's width by their line-break modes, stacked with their line and paragraph
// spacing, cut to the lines that fit and truncated where the modes say.
class TextLayout {
 public:
  struct Line {
    // In layout coordinates (origin at the container's top-left corner): the line's box, as
    // wide as the text it shows, placed by the alignment.
    QRectF rect;
    double baseline = 0;
    // The characters of the text the line stands for (before any truncation), and what it
    // shows (with an ellipsis where it is truncated).
    Range range;
    QString text;
    bool truncated = false;
  };

  // A width or height of 0, infinity or NaN does not limit.
  TextLayout(const AttributedString& text, QSizeF containerSize,
             const TextDrawingOptions& options = {});
  // The same layout, shared. On the main thread the layouts of recent texts are kept, so
  // measuring or drawing a text again with the same attributes, container and options costs a
  // lookup; elsewhere each call lays the text out anew. A layout never changes once made.
  static std::shared_ptr<const TextLayout> shared(const AttributedString& text,
                                                  QSizeF containerSize,
                                                  const TextDrawingOptions& options = {});
  ~TextLayout();
  TextLayout(TextLayout&&) noexcept;
  TextLayout& operator=(TextLayout&&) noexcept;

  // The width of the widest line (with its indent) by the bottom of the last line.
  QSizeF usedSize() const;
  const std::vector<Line>& lines() const;
  int lineCount() const { return static_cast<int>(lines().size()); }
  // Whether some of the text is not shown: lines left out, ellipsised or clipped.
  bool isTruncated() const;
  // The baseline of the first line, 0 without lines.
  double firstBaseline() const;

  // Draws the lines with the container's top-left corner at `origin`.
  void draw(QPainter& painter, QPointF origin) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gfx
