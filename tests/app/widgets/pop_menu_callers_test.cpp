// The bottom pop-up as its three callers set it up: the order panel's validity menu, the
// withdrawal form's bank chooser and the profile's area picker.

#include <gtest/gtest.h>

#include "app/core/ScreenScale.h"
#include "app/core/widgets/QVPopMenu.h"
#include "platform/graphics/font.h"
#include "platform/ui/containers/picker_view.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/containers/table_view_cell.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/constraint.h"
#include "tests/app/widgets/widgets_test_support.h"

namespace {

using screentest::kProfiles;
using screentest::presentedFrame;
using screentest::Screen;

// The font and text are set before sizeToFit, which measures with them. The label then has its
// natural size and its user only has to place its centre.
std::shared_ptr<ui::Label> centredTitle(const QString& text) {
  auto title = ui::View::create<ui::Label>();
  title->setText(text);
  title->setFont(gfx::Font::system(18));
  title->setTextAlignment(gfx::TextAlignment::Center);
  title->sizeToFit();
  return title;
}

// The two validity rows; a choice only records itself.
class ValidityRows : public ui::PickerViewDataSource, public ui::PickerViewDelegate {
 public:
  int numberOfComponentsInPickerView(ui::PickerView&) override { return 1; }
  int numberOfRowsInComponent(ui::PickerView&, int) override { return 2; }
  QString titleForRow(ui::PickerView&, int row, int) override {
    return row == 0 ? QStringLiteral("当日有效") : QStringLiteral("撤销前有效");
  }
  // The validity test's 30 point drag relies on this height to move the wheel by one row.
  double rowHeightForComponent(ui::PickerView&, int) override { return 25; }
  // Does not touch the menu, so the menu staying open after a choice is its own behaviour. The
  // list also shows how often the wheel reported.
  void didSelectRow(ui::PickerView&, int row, int) override { chosen.push_back(row); }
  std::vector<int> chosen;
};

// The banks, one subtitle row of 55 each; a choice closes the menu and names the bank.
class BankRows : public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  QStringList banks{QStringLiteral("中国工商银行"), QStringLiteral("中国建设银行"),
                    QStringLiteral("中国农业银行"), QStringLiteral("招商银行")};
  // Weak, so the rows do not keep the menu alive; didSelectRowAtIndexPath copes with a menu that
  // has gone.
  std::weak_ptr<QVPopMenu> menu;
  QString chosen;

  int numberOfRowsInSection(ui::TableView&, int) override { return static_cast<int>(banks.size()); }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                           const ui::IndexPath& path) override {
    // Reuses a cell that scrolled away if there is one. Such a cell still shows its former bank,
    // so the text is set for new and reused cells alike.
    auto cell = table.dequeueReusableCellWithIdentifier(QStringLiteral("bankCell"));
    if (!cell) {
      cell = ui::View::create<ui::TableViewCell>(ui::TableViewCellStyle::Subtitle,
                                                 QStringLiteral("bankCell"));
    }
    cell->textLabel()->setText(banks[path.row]);
    return cell;
  }
  double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return 55; }
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override {
    table.deselectRowAtIndexPath(path, true);
    // Dismissing only starts the closing, and the name is stored right after it, so the choice is
    // known before the menu has finished sliding out.
    if (const auto shown = menu.lock()) shown->dismiss();
    chosen = banks[path.row];
  }
};

// Steps by screen height with inclusive limits: 568 still gives 380, 667 gives 440, and anything
// taller gives 500.
double bankPickerHeight(double screenHeight) {
  return screenHeight <= 480 ? 320 : screenHeight <= 568 ? 380 : screenHeight <= 667 ? 440 : 500;
}

class PopMenuCallersTest : public ::testing::TestWithParam<QSizeF> {
 protected:
  Screen screen{GetParam()};
  QString width = screentest::profileName(GetParam());
};

TEST_P(PopMenuCallersTest, TheValidityMenuStaysOpenWhileAChoiceIsMade) {
  auto menu = ui::View::create<QVPopMenu>();
  // Heights and title are set before show, so the menu slides in at its final size.
  menu->setContainerHeight(scaleByScreenWidth(200));
  menu->setTopViewHeight(scaleByScreenWidth(40));
  menu->setTitleView(centredTitle(QStringLiteral("交易类型")));
  const auto rows = std::make_shared<ValidityRows>();
  // The picker's 130 fits the room under the title, 200 - 40 = 160, all scaled by the same factor.
  auto picker =
      ui::View::create<ui::PickerView>(QRectF(0, 0, screen.width(), scaleByScreenWidth(130)));
  picker->setDataSource(rows);
  picker->setDelegate(rows);
  menu->contentView()->addSubview(picker);
  menu->show();
  // Lets the slide-in finish; the presented frame checked next is the one on screen during an
  // animation, so an earlier look would find it on its way.
  screen.advance(0.3);

  EXPECT_NEAR(presentedFrame(*menu->container()).top(), screen.height() - scaleByScreenWidth(200),
              1e-9);
  // The close button is a square as high as the title area, so it follows setTopViewHeight.
  EXPECT_EQ(menu->xButton()->frame().size(),
            QSizeF(scaleByScreenWidth(40), scaleByScreenWidth(40)));
  EXPECT_TRUE(menu->HUD_UserInteractionEnabled());
  screentest::saveSample(screentest::screenPicture(), "pop-menu-validity-" + width);

  // A null target converts to window coordinates, which the driver's drag expects.
  const QPointF wheel = picker->convertPointTo(ui::rectCenter(picker->bounds()), nullptr);
  // Dragging up by 30 moves the 25 point rows by 1.2 rows, and the wheel comes to rest on row 1,
  // the last of the two.
  screen.driver.drag(wheel, wheel - QPointF(0, 30), 6, 0.3);
  // The wheel needs time to come to rest before it reports; the exact comparison then also rules
  // out a second report.
  screen.advance(1);
  EXPECT_EQ(rows->chosen, std::vector<int>{1});
  EXPECT_TRUE(menu->isUp());

  screen.driver.tap(QPointF(screen.width() / 2, 100));  // the dimmed background closes it
  screen.advance(0.3);
  EXPECT_FALSE(menu->isUp());
}

TEST_P(PopMenuCallersTest, TheBankChooserClosesOnlyByItsButtonOrAChoice) {
  auto menu = ui::View::create<QVPopMenu>();
  // Switches off closing by a tap on the dimmed background, which the validity menu has on by
  // default.
  menu->setHUD_UserInteractionEnabled(false);
  menu->setContainerHeight(bankPickerHeight(screen.height()));
  menu->setTitleView(centredTitle(QStringLiteral("选择收款银行")));
  const auto rows = std::make_shared<BankRows>();
  // The rows need the menu before the first choice, or a tap would store the bank and leave the
  // menu open.
  rows->menu = menu;
  auto table = ui::View::create<ui::TableView>();
  table->setDataSource(rows);
  table->setDelegate(rows);
  menu->contentView()->addSubview(table);
  table->makeConstraints(
      [&menu](ui::ConstraintMaker& make) { make.edges().equalTo(*menu->contentView()); });
  menu->show();
  screen.advance(0.3);
  screentest::saveSample(screentest::screenPicture(), "pop-menu-bank-chooser-" + width);

  // Clearly above the menu: on a 667 point screen it starts at 667 - 440 = 227. The same kind of
  // tap closed the validity menu, and here it must not.
  screen.driver.tap(QPointF(screen.width() / 2, 40));
  screen.advance(0.3);
  EXPECT_TRUE(menu->isUp());
  // One tap has to do two things through the rows: close the menu and leave the bank's name in
  // chosen.
  ASSERT_TRUE(screen.driver.tap(*screen.driver.find(QStringLiteral("招商银行"))));
  screen.advance(0.3);
  EXPECT_FALSE(menu->isUp());
  EXPECT_EQ(rows->chosen, QStringLiteral("招商银行"));
}

TEST_P(PopMenuCallersTest, TheAreaPickerBringsItsOwnTitleBar) {
  auto menu = ui::View::create<QVPopMenu>();
  menu->setTopViewHeight(scaleByScreenWidth(75));
  menu->setContainerHeight(scaleByScreenWidth(325));
  // Its title bar: the heading, the tabs and a close button of its own.
  auto titleBar = ui::View::create<ui::View>(QRectF(0, 0, screen.width(), scaleByScreenWidth(74)));
  titleBar->setBackgroundColor(Qt::white);
  auto heading = centredTitle(QStringLiteral("所在地区"));
  heading->setCenter(QPointF(screen.width() / 2, scaleByScreenWidth(20)));
  titleBar->addSubview(heading);
  auto tab = ui::View::create<ui::Label>();
  tab->setText(QStringLiteral("请选择"));
  tab->setTextColor(QColor(0xec, 0x36, 0x27));
  tab->setFont(gfx::Font::system(14));
  tab->sizeToFit();
  // Adding half the width to 30 puts the tab's left edge at 30 whatever its text measures.
  tab->setCenter(QPointF(30 + tab->frame().width() / 2, scaleByScreenWidth(55)));
  titleBar->addSubview(tab);
  auto close = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  close->setTitle(QStringLiteral("关闭"), ui::ControlState::Normal);
  close->setTitleColor(Qt::darkGray, ui::ControlState::Normal);
  // The button ends 4 points before the right edge: -54 + 50.
  close->setFrame(QRectF(screen.width() - 54, 4, 50, 30));
  // The menu holds the title bar, which holds this button and its action. A strong pointer in the
  // action would close that circle and keep the menu alive for good.
  const std::weak_ptr<QVPopMenu> weakMenu = menu;
  close->addTarget(ui::ControlEvent::TouchUpInside, [weakMenu](ui::Control&, const ui::Event*) {
    if (const auto shown = weakMenu.lock()) shown->dismiss();
  });
  titleBar->addSubview(close);
  menu->setTitleView(titleBar);
  auto pages = ui::View::create<ui::View>();
  pages->setBackgroundColor(QColor(0xf5, 0xf5, 0xf5));
  menu->contentView()->addSubview(pages);
  pages->makeConstraints(
      [&menu](ui::ConstraintMaker& make) { make.edges().equalTo(*menu->contentView()); });
  menu->show();
  screen.advance(0.3);

  EXPECT_NEAR(presentedFrame(*menu->container()).top(), screen.height() - scaleByScreenWidth(325),
              1e-9);
  EXPECT_DOUBLE_EQ(menu->contentView()->frame().width(), screen.width());
  // The pages fill what the title area leaves: 325 - 75 = 250 before scaling. The tolerance allows
  // for rounding in the scaled values.
  EXPECT_NEAR(pages->frame().height(), scaleByScreenWidth(325) - scaleByScreenWidth(75), 1e-9);
  // The menu centres the title view in its area: 37.5 before scaling, where a 74 high bar left at
  // the top would have its centre at 37.
  EXPECT_NEAR(titleBar->center().y(), scaleByScreenWidth(75) / 2, 1e-9);
  screentest::saveSample(screentest::screenPicture(), "pop-menu-area-picker-" + width);

  // Closes through the caller's own button, so this path works without the menu's xButton.
  ASSERT_TRUE(screen.driver.tap(*close));
  screen.advance(0.3);
  EXPECT_FALSE(menu->isUp());
}

// Every test above runs once for each profile, with a fresh fixture and screen each time.
INSTANTIATE_TEST_SUITE_P(Profiles, PopMenuCallersTest, ::testing::ValuesIn(kProfiles));

}  // namespace
