/*
 * Checks the tree of views through its public calls: sibling order, the layer tree that mirrors
 * it, the move hooks, tint inheritance and tag search. Each test builds its own small tree. Tags
 * often serve as identities, so a whole sibling order can be compared with one list of integers,
 * in which index 0 is the back and the last entry the front.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/layers/layer.h"
#include "platform/ui/layers/shape_layer.h"
#include "platform/ui/views/view.h"
#include "platform/ui/views/window.h"
#include "ui_test_support.h"

namespace {

using ui::View;

std::vector<int> tags(const View& parent) {
  std::vector<int> result;
  for (const auto& v : parent.subviews())
    result.push_back(v->tag());
  return result;
}

std::shared_ptr<View> tagged(int tag) {
  auto view = View::create<View>();
  view->setTag(tag);
  return view;
}

TEST(ViewHierarchyTest, InsertionOrderIsMirroredByTheLayers) {
  auto parent = View::create<View>();
  auto a = tagged(1), b = tagged(2), c = tagged(3);
  parent->addSubview(a);
  parent->addSubview(c);
  parent->insertSubviewBelow(b, c.get());
  EXPECT_EQ(tags(*parent), (std::vector<int>{1, 2, 3}));
  parent->bringSubviewToFront(a.get());
  EXPECT_EQ(tags(*parent), (std::vector<int>{2, 3, 1}));
  parent->sendSubviewToBack(c.get());
  EXPECT_EQ(tags(*parent), (std::vector<int>{3, 2, 1}));
  // c is already a subview, so it is moved and not added twice: taken out of {3, 2, 1}, it lands
  // just after b.
  parent->insertSubviewAbove(c, b.get());
  EXPECT_EQ(tags(*parent), (std::vector<int>{2, 3, 1}));
  parent->insertSubview(tagged(4), 1);
  EXPECT_EQ(tags(*parent), (std::vector<int>{2, 4, 3, 1}));

  const auto& layers = parent->layer().sublayers();
  ASSERT_EQ(layers.size(), 4u);
  for (std::size_t i = 0; i < layers.size(); ++i) {
    // A view is the delegate of its own layer, so equal pointers at each index show that the
    // reordering reached the layers too.
    EXPECT_EQ(layers[i]->delegate(), parent->subviews()[i].get());
  }
}

TEST(ViewHierarchyTest, StandaloneSublayersKeepTheirPlaceBetweenViews) {
  auto parent = View::create<View>();
  auto below = tagged(1);
  parent->addSubview(below);
  auto ring = ui::ShapeLayer::create();
  // The ring has no view behind it, so it takes layer index 1 but no place in subviews(). The
  // second view is then at subview index 1 and layer index 2.
  parent->layer().addSublayer(ring);
  parent->addSubview(tagged(2));
  const auto& layers = parent->layer().sublayers();
  ASSERT_EQ(layers.size(), 3u);
  EXPECT_EQ(layers[1], ring);
}

TEST(ViewHierarchyTest, MovingAViewReparentsItAndCallsTheHooksInOrder) {
  struct HookView : View {
    using View::View;
    void willMoveToSuperview(View* s) override { log.push_back(s ? "willSuper" : "willSuper0"); }
    void didMoveToSuperview() override { log.push_back("didSuper"); }
    void willMoveToWindow(ui::Window* w) override { log.push_back(w ? "willWin" : "willWin0"); }
    void didMoveToWindow() override { log.push_back("didWin"); }
    std::vector<std::string> log;
  };
  auto window = uitest::visibleWindow();
  auto loose = View::create<View>();
  auto view = View::create<HookView>();
  loose->addSubview(view);
  EXPECT_EQ(view->log, (std::vector<std::string>{"willSuper", "didSuper"}));
  view->log.clear();
  window->addSubview(view);
  // The superview hooks enclose the window hooks. The first move gave no window hooks because the
  // loose parent is in no window.
  EXPECT_EQ(view->log, (std::vector<std::string>{"willSuper", "willWin", "didWin", "didSuper"}));
  EXPECT_TRUE(loose->subviews().empty());
  EXPECT_EQ(view->window(), window.get());
  view->log.clear();
  view->removeFromSuperview();
  EXPECT_EQ(view->log, (std::vector<std::string>{"willSuper0", "willWin0", "didWin", "didSuper"}));
  EXPECT_EQ(view->window(), nullptr);
  EXPECT_EQ(view->layer().superlayer(), nullptr);
}

TEST(ViewHierarchyTest, AViewCannotBecomeItsOwnAncestor) {
  auto parent = View::create<View>();
  auto child = View::create<View>();
  parent->addSubview(child);
  // Linking these would close a cycle, so the call has to leave the existing link as it was.
  child->addSubview(parent);
  EXPECT_EQ(parent->superview(), nullptr);
  EXPECT_TRUE(child->subviews().empty());
}

TEST(ViewHierarchyTest, TintColorIsInheritedUntilSet) {
  auto parent = View::create<View>();
  auto child = View::create<View>();
  parent->addSubview(child);
  EXPECT_EQ(child->tintColor(), QColor(0, 122, 255));
  parent->setTintColor(Qt::red);
  EXPECT_EQ(child->tintColor(), QColor(Qt::red));
  child->setTintColor(Qt::green);
  EXPECT_EQ(child->tintColor(), QColor(Qt::green));
}

TEST(ViewHierarchyTest, ViewWithTagSearchesDepthFirst) {
  auto root = tagged(0);
  auto a = tagged(1);
  auto deep = tagged(7);
  // Shares tag 7 with the deeper view. A breadth-first search would meet this direct child of the
  // root first.
  auto later = tagged(7);
  root->addSubview(a);
  a->addSubview(deep);
  root->addSubview(later);
  EXPECT_EQ(root->viewWithTag(7), deep);
  EXPECT_EQ(root->viewWithTag(99), nullptr);
}

}  // namespace
