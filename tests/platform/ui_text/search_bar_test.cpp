/*
 * Drives a search bar through taps and typing in a test window and compares what its delegate was
 * told with an expected list. The delegate writes its calls into one log, so the order of the
 * notices is checked as well as their content. Text set by code must stay out of that log, which
 * lets the delegate clear the bar from inside its own cancel callback. The other tests follow the
 * cancel button: its place beside the field, its enabled state during editing and its title
 * colour.
 */
#include "platform/ui/text/search_bar.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/controls/button.h"
#include "platform/ui/text/text_field.h"
#include "text_test_support.h"

namespace {

using ui::SearchBar;

// Logs the calls in order as short strings, and on cancel also acts on the bar as a screen would.
class RecordingDelegate : public ui::SearchBarDelegate {
 public:
  void searchBarTextDidBeginEditing(SearchBar&) override { log << "didBegin"; }
  void searchBarTextDidEndEditing(SearchBar&) override { log << "didEnd"; }
  void searchBarTextDidChange(SearchBar&, const QString& text) override {
    log << "change '" + text + "'";
  }
  void searchBarSearchButtonClicked(SearchBar& bar) override { log << "search " + bar.text(); }
  void searchBarCancelButtonClicked(SearchBar& bar) override {
    log << "cancel";
    // What a search screen does on cancel.
    bar.setText("");
    // Giving up the keyboard ends editing from inside the cancel callback, which is why "didEnd"
    // follows "cancel" in the log.
    bar.resignFirstResponder();
  }

  QStringList log;
};

class SearchBarTest : public ::testing::Test {
 protected:
  // The bar is made here, before any test body runs, so it takes the appearance in force at that
  // moment.
  void SetUp() override {
    bar = fixture.add(ui::View::create<SearchBar>(QRectF(0, 20, 375, 44)));
    bar->setPlaceholder("请输入用户名");
    bar->setDelegate(delegate);
  }

  uitext::WindowFixture fixture;
  std::shared_ptr<SearchBar> bar;
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(SearchBarTest, ReportsTypingSearchingAndCancellingButNotTextSetByCode) {
  bar->setShowsCancelButton(true);
  // Gives the field and the newly shown button their frames before the driver taps them.
  fixture.window->layoutIfNeeded();
  bar->setText("by code");
  EXPECT_TRUE(delegate->log.isEmpty());
  bar->setText("");

  ASSERT_TRUE(fixture.driver.tap(*bar->searchField()));
  EXPECT_TRUE(ui::Keyboard::shared().isVisible());
  fixture.driver.type("ab");
  ASSERT_TRUE(fixture.driver.pressReturn());
  // The search key keeps the keyboard.
  EXPECT_TRUE(bar->isEditing());
  fixture.driver.deleteBackward();

  // The clear button is a change by the user too.
  auto field = bar->searchField();
  // The button is found through its rectangle in the field, so the centre is converted to screen
  // space for the tap.
  fixture.driver.tap(
      field->convertPointTo(field->clearButtonRectForBounds(field->bounds()).center(), nullptr));
  EXPECT_EQ(bar->text(), "");

  ASSERT_TRUE(fixture.driver.tap(*bar->cancelButton()));
  EXPECT_FALSE(bar->isEditing());
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());
  // The clearing done inside the cancel callback adds no second "change ''": only the tap on the
  // clear button is in the list.
  EXPECT_EQ(delegate->log, (QStringList{"didBegin", "change 'a'", "change 'ab'", "search ab",
                                        "change 'a'", "change ''", "cancel", "didEnd"}));
}

TEST_F(SearchBarTest, TheCancelButtonShowsBesideTheFieldAndFollowsEditing) {
  auto field = bar->searchField();
  auto cancel = bar->cancelButton();
  fixture.window->layoutIfNeeded();
  EXPECT_EQ(cancel->accessibilityText(), QStringLiteral("取消"));
  // The button exists and has its title from the start, but the driver does not find it until it
  // is shown.
  EXPECT_FALSE(fixture.driver.find(QStringLiteral("取消")));
  // While the button is hidden the field reaches to the right margin; afterwards it ends one
  // margin before the button.
  EXPECT_DOUBLE_EQ(field->frame().right(), 375 - SearchBar::kMargin);

  bar->setShowsCancelButton(true, /*animated=*/true);
  // Moves time on past the animation, so the frames below are the final ones.
  fixture.driver.advance(0.5);
  EXPECT_TRUE(fixture.driver.find(QStringLiteral("取消")));
  EXPECT_DOUBLE_EQ(cancel->frame().right(), 375 - SearchBar::kMargin);
  EXPECT_DOUBLE_EQ(field->frame().right(), cancel->frame().left() - SearchBar::kMargin);
  EXPECT_DOUBLE_EQ(field->frame().height(), SearchBar::kFieldHeight);

  // A screen that retitles and disables the button; the bar enables it again as the user types
  // and disables it when editing ends.
  cancel->setTitle(QStringLiteral("搜索"), ui::ControlState::Normal);
  ASSERT_TRUE(bar->becomeFirstResponder());
  // Disabled only after editing has begun, so the change seen below comes from the typing.
  cancel->setEnabled(false);
  fixture.driver.type("x");
  EXPECT_TRUE(cancel->isEnabled());
  fixture.window->endEditing(true);
  EXPECT_FALSE(cancel->isEnabled());
  EXPECT_TRUE(fixture.driver.find(QStringLiteral("搜索")));
}

TEST_F(SearchBarTest, TheAppearanceTintsTheCancelTitleOfBarsMadeAfterwards) {
  const QColor tint = bar->cancelButton()->titleColorForState(ui::ControlState::Normal);
  const QColor grey = QColor::fromRgbF(0.5, 0.5, 0.5);
  // The appearance is shared and read when a bar is created: the bar from SetUp keeps its colour,
  // and the next one made takes the grey.
  SearchBar::appearance().barButtonTitleColor = grey;
  const auto later = ui::View::create<SearchBar>();
  // Reset at once, so bars made by other tests get the standard colour again.
  SearchBar::appearance() = {};
  EXPECT_EQ(later->cancelButton()->titleColorForState(ui::ControlState::Normal), grey);
  EXPECT_EQ(bar->cancelButton()->titleColorForState(ui::ControlState::Normal), tint);
  // Without this, the checks above would prove nothing if the standard colour happened to be the
  // same grey.
  EXPECT_NE(tint, grey);
}

}  // namespace
