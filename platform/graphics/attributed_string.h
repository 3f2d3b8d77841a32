#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/graphics/text_attributes.h"

class QPainter;

namespace gfx {

// A stretch of text in UTF-16 code units (QString indices), as the platform counts.
struct Range {
  int location = 0;
  int length = 0;

  int end() const { return location + length; }
  bool operator==(const Range&) const = default;
};

// Text with attributes on its ranges. Every character has exactly one set of attributes;
// neighbouring characters with equal attributes form one run.
class AttributedString {
 public:
  struct Run {
    Range range;
    TextAttributes attributes;
    bool operator==(const Run&) const = default;
  };

  AttributedString() = default;
  explicit AttributedString(const QString& text, const TextAttributes& attributes = {});

  // Each text with the attributes of the same index, one after the other. A text without
  // attributes of its own (the lists differ in length) gets none.
  static AttributedString fromParts(const QStringList& texts,
                                    const std::vector<TextAttributes>& attributes);

  const QString& string() const { return text_; }
  int length() const { return static_cast<int>(text_.size()); }
  bool isEmpty() const { return text_.isEmpty(); }

  // Whether the range lies within the text (an empty range at the end does).
  bool contains(Range range) const;

  void append(const AttributedString& other);
  void append(const QString& text, const TextAttributes& attributes = {});

  // The editing operations change nothing and answer false for a range outside the text.
  // setAttributes replaces the attributes of the range; addAttributes merges into them.
  bool setAttributes(const TextAttributes& attributes, Range range);
  bool addAttributes(const TextAttributes& attributes, Range range);
  bool removeAttribute(AttributeKey key, Range range);
  bool replaceCharacters(Range range, const QString& text);

  // The attributes at an index (none outside the text) and, when asked, the run they
  // belong to.
  TextAttributes attributesAt(int index, Range* effectiveRange = nullptr) const;
  const std::vector<Run>& runs() const { return runs_; }
  // The part within the range; empty for a range outside the text.
  AttributedString substring(Range range) const;

  // The size the text takes laid out within `maxSize` (a width or height of 0, infinity or
  // NaN does not limit), measured from the top of the first line.
  QSizeF boundingSize(QSizeF maxSize, const TextDrawingOptions& options = {}) const;
  // The size of the text on its own lines, unwrapped.
  QSizeF size() const;
  // Draws the text laid out in the rectangle, from its top-left corner.
  void draw(QPainter& painter, const QRectF& rect, const TextDrawingOptions& options = {}) const;
  // Draws the text unwrapped with the top-left corner of its first line at the point.
  void drawAtPoint(QPainter& painter, QPointF point) const;

  bool operator==(const AttributedString&) const = default;

 private:
  template <class Edit>
  bool editRange(Range range, Edit edit);
  // Splits the run covering `index` so that a run starts there; answers that run's position.
  std::size_t splitAt(int index);
  void coalesce();

  QString text_;
  std::vector<Run> runs_;
};

}  // namespace gfx
