/*
 * Builds small view trees, calls hitTest on the root with a point in the root's coordinates, and
 * checks which view comes back. A table of changes to the front one of two overlapping views
 * decides whether it or the view behind takes the point. Separate tests cover subviews outside
 * their parent, an ancestor with interaction off, and a view that widens its own hit area.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/views/view.h"
#include "ui_test_support.h"

namespace {

using ui::View;

struct HitCase {
  const char* name;
  std::function<void(View& front)> change;
  bool frontHit;
};

// Two overlapping views: `back` (tag 1) and `front` (tag 2, added later); the point lies in both.
class HitTestTable : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTestTable, SkipsViewsThatCannotTakeTouches) {
  auto root = View::create<View>(QRectF(0, 0, 300, 300));
  auto back = View::create<View>(QRectF(0, 0, 200, 200));
  auto front = View::create<View>(QRectF(50, 50, 200, 200));
  back->setTag(1);
  front->setTag(2);
  root->addSubview(back);
  root->addSubview(front);
  // The change runs after both views are in the tree. (100, 100) is inside back (0 to 200) and
  // front (50 to 250), so a front that is skipped yields back, not null.
  GetParam().change(*front);
  const auto hit = root->hitTest({100, 100}, nullptr);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->tag(), GetParam().frontHit ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HitTestTable,
    ::testing::Values(
        HitCase{"plain", [](View&) {}, true},
        HitCase{"hidden", [](View& v) { v.setHidden(true); }, false},
        HitCase{"nearlyTransparent", [](View& v) { v.setAlpha(0.009); }, false},
        HitCase{"justVisible", [](View& v) { v.setAlpha(0.01); }, true},
        HitCase{"noInteraction", [](View& v) { v.setUserInteractionEnabled(false); }, false},
        HitCase{"movedAway", [](View& v) { v.setFrame(QRectF(150, 150, 50, 50)); }, false},
        HitCase{"scaledDownAway",
                [](View& v) { v.setTransform(ui::AffineTransform::makeScale(0.1, 0.1)); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HitTestTest, SubviewsOutsideTheirSuperviewAreNotHit) {
  auto root = View::create<View>(QRectF(0, 0, 300, 300));
  auto box = View::create<View>(QRectF(0, 0, 100, 100));
  auto outside = View::create<View>(QRectF(120, 0, 50, 50));  // beyond the box's bounds
  root->addSubview(box);
  box->addSubview(outside);
  // The point is inside `outside` (x 120 to 170), but box ends at x 100, so the search does not
  // descend and root answers.
  EXPECT_EQ(root->hitTest({130, 10}, nullptr), root);
}

TEST(HitTestTest, HiddenAncestorHidesItsWholeSubtree) {
  auto root = View::create<View>(QRectF(0, 0, 300, 300));
  auto box = View::create<View>(QRectF(0, 0, 100, 100));
  auto inner = View::create<View>(QRectF(0, 0, 50, 50));
  root->addSubview(box);
  box->addSubview(inner);
  box->setUserInteractionEnabled(false);
  EXPECT_EQ(root->hitTest({10, 10}, nullptr), root);
}

TEST(HitTestTest, PointInsideCanBeWidened) {
  struct Wide : View {
    using View::View;
    // In the button's own coordinates (95, 95) is (-5, -5): outside its 10 × 10 bounds, inside the
    // widened -20 to 30.
    bool pointInside(const QPointF& p, const ui::Event*) const override {
      return bounds().adjusted(-20, -20, 20, 20).contains(p);
    }
  };
  auto root = View::create<View>(QRectF(0, 0, 300, 300));
  auto button = View::create<Wide>(QRectF(100, 100, 10, 10));
  root->addSubview(button);
  EXPECT_EQ(root->hitTest({95, 95}, nullptr), button);
}

}  // namespace
