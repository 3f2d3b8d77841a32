#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/ui/layers/geometry.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/views/view.h"

namespace {

using ui::AffineTransform;
using ui::Transform3D;
using ui::View;

void expectNear(const QPointF& actual, const QPointF& expected, double tolerance = 1e-9) {
  EXPECT_NEAR(actual.x(), expected.x(), tolerance);
  EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

TEST(GeometryTest, RectanglesContainTheirMinimumEdgesOnly) {
  const QRectF r(10, 10, 20, 20);
  EXPECT_TRUE(ui::rectContainsPoint(r, {10, 10}));
  EXPECT_FALSE(ui::rectContainsPoint(r, {30, 15}));
  EXPECT_FALSE(ui::rectContainsPoint(r, {15, 30}));
  EXPECT_TRUE(ui::rectIsEmpty(QRectF(0, 0, 0, 10)));
  EXPECT_TRUE(ui::rectIsEmpty(ui::rectIntersection(QRectF(0, 0, 10, 10), QRectF(10, 0, 5, 5))));
}

TEST(GeometryTest, AffineStepsPrependAndSingularTransformsInvertToThemselves) {
  // Scale first, then translate: (1, 1) → (2, 2) → (12, 2).
  const auto t = AffineTransform::makeTranslation(10, 0).scaled(2, 2);
  expectNear(t.map({1, 1}), {12, 2});
  expectNear(t.inverted().map({12, 2}), {1, 1});
  const auto singular = AffineTransform::makeScale(0, 1);
  EXPECT_EQ(singular.inverted(), singular);
  expectNear(AffineTransform::makeRotation(std::numbers::pi / 2).map({1, 0}), {0, 1});
}

TEST(GeometryTest, PerspectiveRotationFoldsThePlaneTowardsTheEye) {
  Transform3D perspective;
  perspective.m34 = -0.002;
  const Transform3D t = perspective.rotated(-0.35, 0, 1, 0);
  // The QTransform projection and the direct mapping agree.
  const QPointF p(100, 50);
  expectNear(t.toQTransform().map(p), t.map(p), 1e-9);
  // The right half turns towards the eye and grows, the left half turns away and shrinks.
  EXPECT_NEAR(t.map({100, 0}).x(), 100 * std::cos(0.35) / (1 - 0.002 * 100 * std::sin(0.35)), 1e-9);
  EXPECT_GT(t.map({100, 0}).x(), 100);
  EXPECT_GT(t.map({-100, 0}).x(), -100);
  expectNear(ui::invertedOrSelf(t.toQTransform()).map(t.toQTransform().map(p)), p, 1e-6);
  expectNear(t.concat(t.inverted()).map(p), p, 1e-9);
}

TEST(ViewGeometryTest, FrameFollowsCenterBoundsAndScaleTransform) {
  auto view = View::create<View>(QRectF(10, 20, 100, 50));
  EXPECT_EQ(view->center(), QPointF(60, 45));
  EXPECT_EQ(view->bounds(), QRectF(0, 0, 100, 50));
  view->setTransform(AffineTransform::makeScale(0.5, 0.5));
  EXPECT_EQ(view->frame(), QRectF(35, 32.5, 50, 25));
  // Setting the frame under a scale keeps the scale and resizes the bounds.
  view->setFrame(QRectF(0, 0, 50, 50));
  EXPECT_EQ(view->bounds().size(), QSizeF(100, 100));
  EXPECT_EQ(view->frame(), QRectF(0, 0, 50, 50));
}

TEST(ViewGeometryTest, ConvertsPointsThroughBoundsOriginsAndTransforms) {
  auto root = View::create<View>(QRectF(0, 0, 400, 400));
  auto scroller = View::create<View>(QRectF(50, 50, 200, 200));
  scroller->setBounds(QRectF(0, 100, 200, 200));  // scrolled down by 100
  auto child = View::create<View>(QRectF(0, 100, 100, 100));
  child->setTransform(AffineTransform::makeRotation(std::numbers::pi / 2));
  root->addSubview(scroller);
  scroller->addSubview(child);

  // The child's centre sits at the top of the scroller's visible area.
  expectNear(child->convertPointTo({50, 50}, root.get()), {100, 100});
  // A quarter turn about the centre: the child's (100, 50) is 50 right of the centre, drawn 50
  // below it.
  expectNear(child->convertPointTo({100, 50}, root.get()), {100, 150});
  expectNear(child->convertPointFrom({100, 150}, root.get()), {100, 50});
  expectNear(root->convertPointTo({100, 150}, child.get()), {100, 50});
  const QRectF r = child->convertRectTo(QRectF(0, 0, 100, 100), nullptr);
  EXPECT_NEAR(r.x(), 50, 1e-9);
  EXPECT_NEAR(r.width(), 100, 1e-9);
}

TEST(ViewGeometryTest, AnchorPointMovesTheFrameAroundThePosition) {
  auto view = View::create<View>(QRectF(0, 0, 100, 40));
  view->layer().setAnchorPoint({0, 0});
  EXPECT_EQ(view->frame(), QRectF(50, 20, 100, 40));
  view->setFrame(QRectF(0, 0, 100, 40));
  EXPECT_EQ(view->layer().position(), QPointF(0, 0));
}

}  // namespace
