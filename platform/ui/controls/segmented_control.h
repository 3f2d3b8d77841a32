#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

#include "platform/graphics/image.h"
#include "platform/graphics/text_attributes.h"
#include "platform/ui/controls/control.h"

namespace ui {

class ImageView;
class Label;

// A row of segments, each showing a title or an image, in a tinted outline; the selected
// segment is filled with the tint. A tap on another enabled segment selects it and sends
// ValueChanged; selecting from code sends nothing. A momentary control shows no selection and
// sends ValueChanged for every tap. Segment titles are labels, so they can be found by text.
class SegmentedControl : public Control {
 public:
  static constexpr int kNoSegment = -1;
  static constexpr double kDefaultHeight = 29;
  static constexpr double kDefaultFontSize = 13;

  explicit SegmentedControl(const QStringList& titles = {}, const QRectF& frame = {});
  ~SegmentedControl() override;

  int numberOfSegments() const { return static_cast<int>(segments_.size()); }
  // An index past the end appends. Inserting or removing keeps the selected segment selected.
  void insertSegmentWithTitle(const QString& title, int index, bool animated = false);
  void insertSegmentWithImage(const gfx::Image& image, int index, bool animated = false);
  void removeSegmentAtIndex(int index, bool animated = false);
  void removeAllSegments();

  // Setting a title replaces the segment's image and the other way round. Out-of-range indices
  // are ignored (and read as empty).
  void setTitle(const QString& title, int segment);
  QString titleForSegmentAtIndex(int segment) const;
  void setImage(const gfx::Image& image, int segment);
  gfx::Image imageForSegmentAtIndex(int segment) const;
  // 0: the segment shares the width the fixed-width segments leave.
  void setWidth(double width, int segment);
  double widthForSegmentAtIndex(int segment) const;
  using Control::setEnabled;
  void setEnabled(bool enabled, int segment);
  bool isEnabledForSegmentAtIndex(int segment) const;

  int selectedSegmentIndex() const { return selected_; }
  // Sends nothing; an index out of range selects no segment.
  void setSelectedSegmentIndex(int index);
  bool isMomentary() const { return momentary_; }
  void setMomentary(bool momentary);
  // Automatic widths in proportion to the segments' content instead of equal.
  bool apportionsSegmentWidthsByContent() const { return apportions_; }
  void setApportionsSegmentWidthsByContent(bool apportions);

  // A state without attributes of its own uses the normal state's; either adds to the default
  // (system font 13, the tint colour, and the background for the selected title).
  void setTitleTextAttributes(const gfx::TextAttributes& attributes, ControlState state);
  gfx::TextAttributes titleTextAttributesForState(ControlState state) const;

  // The segment's rectangle in bounds space (null for an index out of range).
  QRectF rectForSegmentAtIndex(int segment) const;
  // The segment under a point in bounds space, or kNoSegment.
  int segmentAtPoint(const QPointF& point) const;

  QSizeF sizeThatFits(const QSizeF& size) const override;
  QSizeF intrinsicContentSize() const override;
  void layoutSubviews() override;
  void draw(QPainter& painter, const QRectF& rect) override;
  void tintColorDidChange() override;

 protected:
  void initialize() override;
  void stateDidChange() override;
  bool overridesSingleTapRecognizers() const override { return true; }
  bool beginTrackingWithTouch(const Touch& touch, const Event* event) override;
  bool continueTrackingWithTouch(const Touch& touch, const Event* event) override;
  void endTrackingWithTouch(const Touch* touch, const Event* event) override;
  void cancelTrackingWithEvent(const Event* event) override;

 private:
  struct Segment {
    QString title;
    gfx::Image image;
    double width = 0;
    bool enabled = true;
    std::shared_ptr<Label> label;
    std::shared_ptr<ImageView> imageView;
  };
  bool validIndex(int index) const { return index >= 0 && index < numberOfSegments(); }
  void insertSegment(Segment segment, int index);
  void showContent(Segment& segment);
  std::vector<double> segmentWidths(double totalWidth) const;
  QSizeF contentSize(const Segment& segment) const;
  ControlState segmentState(int index) const;
  void refresh();

  std::vector<Segment> segments_;
  std::map<unsigned, gfx::TextAttributes> titleAttributes_;
  int selected_ = kNoSegment;
  int highlighted_ = kNoSegment;
  bool momentary_ = false;
  bool apportions_ = false;
};

}  // namespace ui
