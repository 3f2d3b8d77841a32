/*
 * Checks when views are laid out and what frames their constraints give. Logging views append
 * their names to a shared list, which shows the order of a pass and which views it skipped. The
 * constraint tests attach views to a parent, declare constraints, call layoutIfNeeded and compare
 * the resulting frame. Attributes that no constraint fixes keep the view's earlier position or
 * size, or take its intrinsic size, so the expected rectangles mix solved and starting values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/event_loop.h"
#include "platform/ui/views/constraint.h"
#include "platform/ui/views/view.h"
#include "platform/ui/views/window.h"
#include "ui_test_support.h"

namespace {

using ui::LayoutAttribute;
using ui::View;

// Shared by the layout pass tests, so each clears it before it starts and again between steps;
// names left over would break the exact comparisons.
std::vector<std::string> layoutLog;

struct LoggingView : View {
  LoggingView(std::string name, const QRectF& frame) : View(frame), name(std::move(name)) {}
  void layoutSubviews() override { layoutLog.push_back(name); }
  std::string name;
};

TEST(LayoutPassTest, ParentsLayOutBeforeChildrenAndOnlyWhenNeeded) {
  layoutLog.clear();
  auto root = View::create<LoggingView>("root", QRectF(0, 0, 100, 100));
  auto a = View::create<LoggingView>("a", QRectF(0, 0, 50, 50));
  auto a1 = View::create<LoggingView>("a1", QRectF(0, 0, 10, 10));
  auto b = View::create<LoggingView>("b", QRectF(50, 0, 50, 50));
  root->addSubview(a);
  a->addSubview(a1);
  root->addSubview(b);
  root->layoutIfNeeded();
  // A subtree is finished before the next sibling starts: a1 comes before b although b is a direct
  // child of root.
  EXPECT_EQ(layoutLog, (std::vector<std::string>{"root", "a", "a1", "b"}));

  layoutLog.clear();
  root->layoutIfNeeded();
  EXPECT_TRUE(layoutLog.empty());

  // A size change asks for layout of the view itself; a move does not.
  a->setFrame(QRectF(5, 5, 50, 50));
  root->layoutIfNeeded();
  EXPECT_TRUE(layoutLog.empty());
  a->setFrame(QRectF(5, 5, 60, 50));
  // The new width has already marked a, and this marks a1. Root is not marked, so the pass starts
  // at a and root is missing from the log.
  a1->setNeedsLayout();
  a1->layoutIfNeeded();  // runs from the highest ancestor that needs it
  EXPECT_EQ(layoutLog, (std::vector<std::string>{"a", "a1"}));
}

TEST(LayoutPassTest, AWindowLaysOutOnTheNextPassOfTheLoop) {
  layoutLog.clear();
  auto window = uitest::visibleWindow();
  auto view = View::create<LoggingView>("v", QRectF(0, 0, 50, 50));
  window->addSubview(view);
  // Nothing calls layoutIfNeeded here: being added to a visible window has to schedule the pass,
  // which the loop then runs.
  rt::runUntilIdle();
  EXPECT_EQ(layoutLog, (std::vector<std::string>{"v"}));
  layoutLog.clear();
  view->setNeedsLayout();
  rt::runUntilIdle();
  EXPECT_EQ(layoutLog, (std::vector<std::string>{"v"}));
}

struct ConstraintCase {
  const char* name;
  // Builds constraints for `view` (in `parent`, 320 × 480) next to `sibling` at (10, 20, 100, 40).
  std::function<void(View& view, View& sibling, View& parent)> make;
  QRectF expected;
};

class ConstraintTable : public ::testing::TestWithParam<ConstraintCase> {};

TEST_P(ConstraintTable, ResolvesTheFrame) {
  auto parent = View::create<View>(QRectF(0, 0, 320, 480));
  auto sibling = View::create<View>(QRectF(10, 20, 100, 40));
  // The odd starting frame makes untouched values recognisable: a 1, 2 or 30 in an expected
  // rectangle is one that no constraint set.
  auto view = View::create<View>(QRectF(1, 2, 30, 30));
  parent->addSubview(view);  // added before the sibling it depends on
  parent->addSubview(sibling);
  GetParam().make(*view, *sibling, *parent);
  parent->layoutIfNeeded();
  EXPECT_EQ(view->frame(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConstraintTable,
    ::testing::Values(
        ConstraintCase{"edgesWithInsets",
                       [](View& v, View&, View& p) {
                         v.makeConstraints([&](auto& m) {
                           // Insets run top, left, bottom, right: x = 20, y = 10, width = 320 - 20
                           // - 40 = 260, height = 480 - 10 - 30 = 440.
                           m.edges().equalTo(p).insets({10, 20, 30, 40});
                         });
                       },
                       QRectF(20, 10, 260, 440)},
        ConstraintCase{"belowSiblingPlus20",
                       [](View& v, View& s, View&) {
                         v.makeConstraints([&](auto& m) {
                           // The sibling's bottom is 20 + 40 = 60, and the offset makes it 80.
                           // Without the second argument the same attribute of the sibling is
                           // used, as for left below.
                           m.top().equalTo(s, LayoutAttribute::Bottom).offset(20);
                           m.left().equalTo(s);
                           m.size().equalTo(QSizeF(26, 26));
                         });
                       },
                       QRectF(10, 80, 26, 26)},
        ConstraintCase{"centredWithOffset",
                       [](View& v, View&, View& p) {
                         v.makeConstraints([&](auto& m) {
                           // The centre lies at 160 - 46 = 114, so with a width of 20 the left
                           // edge is 104; vertically 240 - 10 = 230.
                           m.centerX().equalTo(p).offset(-46);
                           m.centerY().equalTo(p);
                           m.width().height().equalTo(20.0);
                         });
                       },
                       QRectF(104, 230, 20, 20)},
        ConstraintCase{"leftRightBottomHeight",
                       [](View& v, View&, View& p) {
                         v.makeConstraints([&](auto& m) {
                           // Left and right together fix the width at 320. Bottom and height fix
                           // the top at 480 - 0.5 = 479.5, which must not be rounded to a whole
                           // point.
                           m.left().right().bottom().equalTo(p);
                           m.height().equalTo(0.5);
                         });
                       },
                       QRectF(0, 479.5, 320, 0.5)},
        ConstraintCase{"rightEdgeKeepsCurrentWidth",
                       [](View& v, View&, View& p) {
                         // With the right edge alone given, the view moves rather than stretches:
                         // 320 - 15 - 30 = 275.
                         v.makeConstraints([&](auto& m) { m.right().equalTo(p).offset(-15); });
                       },
                       QRectF(275, 2, 30, 30)},
        ConstraintCase{"halfTheSiblingsWidth",
                       [](View& v, View& s, View&) {
                         v.makeConstraints([&](auto& m) {
                           // Half of 100 gives 50, and the left edge sits at the sibling's right,
                           // 10 + 100 = 110.
                           m.width().equalTo(s).multipliedBy(0.5);
                           m.left().equalTo(s, LayoutAttribute::Right);
                         });
                       },
                       QRectF(110, 2, 50, 30)},
        ConstraintCase{"atLeastAWidth",
                       [](View& v, View&, View&) {
                         // The current width of 30 is below the minimum and is raised to 80,
                         // exactly the bound.
                         v.makeConstraints([&](auto& m) { m.width().greaterThanOrEqualTo(80.0); });
                       },
                       QRectF(1, 2, 80, 30)},
        ConstraintCase{"baselineOfTheSibling",
                       [](View& v, View& s, View&) {
                         v.makeConstraints([&](auto& m) {
                           // The sibling is a plain view, whose last baseline counts as its bottom
                           // edge: 60 + 9 = 69.
                           m.top().equalTo(s, LayoutAttribute::LastBaseline).offset(9);
                         });
                       },
                       QRectF(1, 69, 30, 30)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConstraintTest, IntrinsicSizeFillsAMissingDimension) {
  struct Sized : View {
    using View::View;
    QSizeF intrinsicContentSize() const override { return {64, 18}; }
    double lastBaselineOffsetFromTop() const override { return 14; }
  };
  auto parent = View::create<View>(QRectF(0, 0, 320, 480));
  auto anchor = View::create<View>(QRectF(0, 100, 50, 20));
  // Created without a frame and given no size constraint, so 64 × 18 can come only from
  // intrinsicContentSize.
  auto label = View::create<Sized>();
  parent->addSubview(anchor);
  parent->addSubview(label);
  label->makeConstraints([&](auto& m) {
    m.left().equalTo(20.0);
    // The anchor's bottom is at 120 and the label's baseline lies 14 below its top, so the top is
    // 120 - 14 = 106.
    m.baseline().equalTo(*anchor, LayoutAttribute::Bottom);
  });
  parent->layoutIfNeeded();
  EXPECT_EQ(label->frame(), QRectF(20, 106, 64, 18));
}

TEST(ConstraintTest, FollowsTheSuperviewWhenItIsResized) {
  auto parent = View::create<View>(QRectF(0, 0, 320, 100));
  auto divider = View::create<View>();
  parent->addSubview(divider);
  divider->makeConstraints([&](auto& m) {
    m.left().right().bottom().equalTo(*parent);
    m.height().equalTo(0.5);
  });
  parent->layoutIfNeeded();
  EXPECT_EQ(divider->frame(), QRectF(0, 99.5, 320, 0.5));
  // The constraints are not declared again; the parent's new size alone must make the next pass
  // solve them: 60 - 0.5 = 59.5.
  parent->setFrame(QRectF(0, 0, 200, 60));
  parent->layoutIfNeeded();
  EXPECT_EQ(divider->frame(), QRectF(0, 59.5, 200, 0.5));
}

TEST(ConstraintTest, UpdateChangesConstantsAndRemakeReplacesAll) {
  auto parent = View::create<View>(QRectF(0, 0, 320, 480));
  auto view = View::create<View>();
  parent->addSubview(view);
  view->makeConstraints([&](auto& m) {
    m.top().equalTo(*parent).offset(10);
    m.left().equalTo(*parent);
    m.size().equalTo(QSizeF(10, 10));
  });
  parent->layoutIfNeeded();
  EXPECT_EQ(view->frame(), QRectF(0, 10, 10, 10));

  // Matches the existing top constraint and changes its constant from 10 to 44. The count stays at
  // four, since size stands for a width and a height beside top and left.
  view->updateConstraints([&](auto& m) { m.top().equalTo(*parent).offset(44); });
  EXPECT_EQ(view->constraints().size(), 4u);
  parent->layoutIfNeeded();
  EXPECT_EQ(view->frame(), QRectF(0, 44, 10, 10));

  // Edges makes four constraints as well. Had the old ones stayed, the count would be eight and
  // the fixed 10 × 10 size would conflict with the edges.
  view->remakeConstraints([&](auto& m) { m.edges().equalTo(*parent); });
  EXPECT_EQ(view->constraints().size(), 4u);
  parent->layoutIfNeeded();
  EXPECT_EQ(view->frame(), QRectF(0, 0, 320, 480));
}

TEST(ConstraintTest, ConstraintsToAReleasedViewAreIgnored) {
  auto parent = View::create<View>(QRectF(0, 0, 320, 480));
  auto view = View::create<View>(QRectF(5, 5, 10, 10));
  parent->addSubview(view);
  {
    auto other = View::create<View>(QRectF(100, 100, 10, 10));
    parent->addSubview(other);
    view->makeConstraints([&](auto& m) { m.top().equalTo(*other); });
    // Takes away the parent's hold on the view, and the local pointer ends with this block. The
    // constraint must not be followed after that; if it were, the top would become 100 instead of
    // staying 5.
    other->removeFromSuperview();
  }
  // Marks the parent explicitly so that the pass surely runs and meets the constraint whose target
  // has gone.
  parent->setNeedsLayout();
  parent->layoutIfNeeded();
  EXPECT_EQ(view->frame(), QRectF(5, 5, 10, 10));
}

}  // namespace
