#pragma once

#include <QStringList>
#include <memory>

#include "platform/ui/views/view.h"

// The investment varieties of the edit-profile table as tags in a row: each name in the app red
// at 12 points on the stretched frame "edit_ico_fra_01", 20 high and (name length × B + 20)
// wide, B being 10 on screens 480 or 568 points high and 12 on the others, 6 apart. The view is
// as wide as its tags and 20 high. It takes no touches. Within a width too narrow for them all
// (fitWithin), the tags that no longer fit are left out rather than drawn over the row's title.
class QVEditBreedView : public ui::View {
 public:
  static constexpr double kHeight = 20;
  static constexpr double kGap = 6;

  static std::shared_ptr<QVEditBreedView> breedView();
  // A tag's width for a name of `length` text units on this screen.
  static double tagWidth(qsizetype length);

  explicit QVEditBreedView(const QRectF& frame = {});
  ~QVEditBreedView() override;

  const QStringList& breeds() const { return breeds_; }
  void setBreeds(const QStringList& breeds);
  // Shows the tags, in order, that fit within `width` (all of them for an unlimited width).
  void fitWithin(double width);

  // Overridden from ui::View:
  QSizeF intrinsicContentSize() const override;

 protected:
  void initialize() override;

 private:
  QStringList breeds_;
  double width_ = 0;
};
