#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <memory>

#include "platform/ui/containers/scroll_view.h"
#include "platform/ui/testing/application_test_api.h"
#include "platform/ui/testing/test_driver.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/window.h"
#include "tests/support/qstring_printer.h"

namespace containerstest {

// A 375 × 667 window on screen for the length of a test, driven by a test driver on a manual
// clock; the application forgets the window afterwards.
class ScreenTest : public ::testing::Test {
 protected:
  ScreenTest() {
    ui::ApplicationTestApi::reset();
    window = ui::Window::create(QRectF(0, 0, 375, 667));
    window->setBackgroundColor(Qt::white);
    window->makeKeyAndVisible();
  }
  ~ScreenTest() override { ui::ApplicationTestApi::reset(); }

  ui::TestDriver driver;
  std::shared_ptr<ui::Window> window;
};

// Writes every scroll-view callback into `calls` ("scroll" runs are collapsed into one entry).
class RecordingScrollDelegate : public ui::ScrollViewDelegate {
 public:
  void scrollViewDidScroll(ui::ScrollView&) override {
    ++scrolls;
    if (calls.isEmpty() || calls.back() != "scroll") calls << "scroll";
  }
  void scrollViewWillBeginDragging(ui::ScrollView&) override { calls << "willBeginDragging"; }
  void scrollViewDidEndDragging(ui::ScrollView&, bool decelerate) override {
    calls << (decelerate ? "didEndDragging decelerate" : "didEndDragging");
  }
  void scrollViewWillBeginDecelerating(ui::ScrollView&) override {
    calls << "willBeginDecelerating";
  }
  void scrollViewDidEndDecelerating(ui::ScrollView&) override { calls << "didEndDecelerating"; }
  void scrollViewDidEndScrollingAnimation(ui::ScrollView&) override {
    calls << "didEndScrollingAnimation";
  }
  void scrollViewDidScrollToTop(ui::ScrollView&) override { calls << "didScrollToTop"; }

  QStringList calls;
  int scrolls = 0;
};

}  // namespace containerstest
