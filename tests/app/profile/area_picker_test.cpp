#include <gtest/gtest.h>

#include <boost/json/parse.hpp>
#include <vector>

#include "app/api/QVProvince.h"
#include "app/core/QVNotification.h"
#include "app/profile/QVEditAreaCells.h"
#include "app/profile/QVEditAreaNotes.h"
#include "app/profile/QVEditAreaTableViewDelegation.h"
#include "app/profile/QVEditAreaTitleView.h"
#include "app/profile/QVEditProvincesView.h"
#include "platform/json/mapper.h"
#include "platform/ui/containers/scroll_view.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/views/window.h"
#include "tests/app/profile/profile_test_support.h"

namespace {

const char* kList = R"({"provinces": [
    {"id": 1, "title": "北京", "cities": [{"id": 101, "title": "北京"}]},
    {"id": 11, "title": "广东", "cities": [{"id": 1101, "title": "广州"}, {"id": 1102, "title": "深圳"}]},
    {"id": 12, "title": "浙江", "cities": [{"id": 1201, "title": "杭州"}, {"id": 1202, "title": "宁波"}]},
    {"id": 15, "title": "香港", "cities": []}]})";

std::shared_ptr<QVCity> userCity(qint64 id, qint64 province, const char* title,
                                 const char* provinceTitle) {
  auto city = std::make_shared<QVCity>();
  city->id = id;
  city->province_id = province;
  city->title = QString::fromUtf8(title);
  city->province_title = QString::fromUtf8(provinceTitle);
  return city;
}

// The picker as the edit-profile screen hosts it, in a panel at the bottom of the window: the
// title bar above the pages, the delegation and the list held here.
class AreaPickerTest : public ::testing::Test {
 protected:
  void open(std::shared_ptr<QVCity> city) {
    const boost::json::value json = boost::json::parse(kList);
    list = jsonmap::mapObject<QVProvinces>(&json);
    app.show(ui::ViewController::create<ui::ViewController>(), false);
    title = ui::View::create<QVEditAreaTitleView>(QRectF(0, 400, 375, 74));
    title->setCity(city, list);
    pages = ui::View::create<QVEditProvincesView>(QRectF(0, 475, 375, 192));
    delegation = QVEditAreaTableViewDelegation::initWithController(nullptr);
    delegation->setDidcheckArea(
        [this](const std::shared_ptr<QVCity>& chosen) { checked.push_back(chosen); });
    pages->setDelegateAndDataSource(delegation);
    delegation->setScrollView(pages->scrollView(), pages->provincesTableView(),
                              pages->citiesTableView());
    delegation->setCity(city, list);
    app.window->addSubview(title);
    app.window->addSubview(pages);
    app.driver.runUntilIdle();
    for (const auto& note : {QVEditAreaNotes::ButtonDidClick, QVEditAreaNotes::DidEndScroll}) {
      QVNotify::observe(note, observer,
                        [this](const QString& direction) { directions.push_back(direction); });
    }
  }
  ui::ScrollView& scroll() const { return *pages->scrollView(); }
  // The visible tabs from the left.
  QStringList tabs() const {
    std::vector<std::shared_ptr<ui::Button>> shown;
    for (const auto& tab : {title->provinceButton(), title->cityButton(), title->chooseButton()})
      if (!tab->isHidden()) shown.push_back(tab);
    std::sort(shown.begin(), shown.end(),
              [](const auto& a, const auto& b) { return a->frame().left() < b->frame().left(); });
    QStringList titles;
    for (const auto& tab : shown)
      titles.append(tab->currentTitle());
    return titles;
  }
  QString underlined() const {
    const auto line = title->silider()->frame();
    for (const auto& tab : {title->provinceButton(), title->cityButton(), title->chooseButton()})
      if (!tab->isHidden() && tab->frame().left() == line.left() &&
          tab->frame().width() == line.width())
        return tab->currentTitle();
    return QStringLiteral("(none)");
  }
  // Taps a province row, back on the province page as the user would swipe there.
  void tapProvince(int row) {
    scroll().setContentOffset(QPointF(0, 0));
    ASSERT_TRUE(app.driver.tap(*app.cell(*pages->provincesTableView(), 0, row)));
  }
  void tapCity(int row) {
    ASSERT_TRUE(app.driver.tap(*app.cell(*pages->citiesTableView(), 0, row)));
  }
  QString marks() const {
    QStringList marked;
    for (const auto& province : list->provinces) {
      if (province->selected) marked.append(*province->title);
      for (const auto& city : province->cities)
        if (city->selected) marked.append(*city->title);
    }
    return marked.join(u' ');
  }

  profiletest::ProfileApp app;
  std::shared_ptr<QVProvinces> list;
  std::shared_ptr<QVEditAreaTitleView> title;
  std::shared_ptr<QVEditProvincesView> pages;
  std::shared_ptr<QVEditAreaTableViewDelegation> delegation;
  std::vector<std::shared_ptr<QVCity>> checked;
  QStringList directions;
  std::shared_ptr<int> observer = std::make_shared<int>();
};

TEST_F(AreaPickerTest, AUsersCityOpensOnItsPageAndAnotherProvinceLeadsToItsCities) {
  open(userCity(1101, 11, "广州", "广东"));
  EXPECT_EQ(tabs(), (QStringList{"广东", "广州"}));
  EXPECT_EQ(underlined(), QStringLiteral("广州"));
  EXPECT_EQ(scroll().contentOffset().x(), 375);
  EXPECT_TRUE(scroll().isScrollEnabled());
  EXPECT_EQ(marks(), QStringLiteral("广东 广州"));
  const auto cityRow =
      std::dynamic_pointer_cast<QVEditCityCell>(app.cell(*pages->citiesTableView(), 0, 0));
  EXPECT_FALSE(cityRow->checkIcon()->isHidden());

  // Another province after a city: "请选择" comes at once, transparent, the underline after 0.2 s.
  tapProvince(2);  // 浙江
  EXPECT_EQ(marks(), QStringLiteral("浙江"));
  EXPECT_EQ(tabs(), (QStringList{"浙江", "请选择"}));
  EXPECT_EQ(title->chooseButton()->alpha(), 0);
  app.driver.advance(0.2);
  app.driver.advance(0.35);
  EXPECT_EQ(underlined(), QStringLiteral("请选择"));
  EXPECT_EQ(title->chooseButton()->alpha(), 1);
  EXPECT_EQ(scroll().contentOffset().x(), 375) << "the city page after 0.2 s";
  EXPECT_EQ(directions, (QStringList{"right"}));
  EXPECT_EQ(pages->citiesTableView()->numberOfRowsInSection(0), 2);

  // A city: marked at once, handed over 0.1 s later.
  tapCity(1);  // 宁波
  EXPECT_EQ(marks(), QStringLiteral("浙江 宁波"));
  EXPECT_TRUE(checked.empty());
  app.driver.advance(0.1);
  ASSERT_EQ(checked.size(), 1u);
  EXPECT_EQ(checked.front()->id, 1202);
  EXPECT_EQ(checked.front()->title, QStringLiteral("宁波"));
}

TEST_F(AreaPickerTest, WithoutACityTheProvincesComeFirstAndTheCitiesOnlyAfterAProvince) {
  open(nullptr);
  EXPECT_EQ(tabs(), (QStringList{"请选择"}));
  EXPECT_EQ(underlined(), QStringLiteral("请选择"));
  EXPECT_FALSE(scroll().isScrollEnabled()) << "no swiping to an empty city page";
  EXPECT_EQ(pages->citiesTableView()->numberOfSections(), 0);

  // "请选择" alone points left.
  ASSERT_TRUE(app.driver.tap(*title->chooseButton()));
  app.driver.advance(0.5);
  EXPECT_EQ(directions, (QStringList{"left"}));
  EXPECT_EQ(underlined(), QStringLiteral("请选择"));

  directions.clear();
  tapProvince(1);  // 广东
  EXPECT_TRUE(scroll().isScrollEnabled());
  EXPECT_EQ(tabs(), (QStringList{"请选择"})) << "the province tab waits 0.2 s";
  app.driver.advance(0.2);
  EXPECT_EQ(tabs(), (QStringList{"广东", "请选择"}));
  EXPECT_LT(title->provinceButton()->layer().presentation().opacity, 0.05) << "fading in";
  app.driver.advance(0.35);
  EXPECT_EQ(title->provinceButton()->layer().presentation().opacity, 1);
  EXPECT_EQ(underlined(), QStringLiteral("请选择"));
  EXPECT_EQ(scroll().contentOffset().x(), 375);
  EXPECT_EQ(directions, (QStringList{"right"}));

  // Tabs lead back and forth.
  directions.clear();
  ASSERT_TRUE(app.driver.tap(*title->provinceButton()));
  app.driver.advance(0.5);
  EXPECT_EQ(scroll().contentOffset().x(), 0);
  EXPECT_EQ(underlined(), QStringLiteral("广东"));
  ASSERT_TRUE(app.driver.tap(*title->chooseButton()));
  app.driver.advance(0.5);
  EXPECT_EQ(scroll().contentOffset().x(), 375);
  EXPECT_EQ(underlined(), QStringLiteral("请选择"));
  EXPECT_EQ(directions, (QStringList{"left", "left", "right", "right"}));

  // 香港 has no cities to choose.
  tapProvince(3);
  app.driver.advance(0.6);
  EXPECT_EQ(tabs(), (QStringList{"香港", "请选择"}));
  EXPECT_EQ(pages->citiesTableView()->numberOfRowsInSection(0), 0);
}

TEST_F(AreaPickerTest, TheMarkedProvinceAgainKeepsItsCityAndAnotherOneClearsBoth) {
  open(userCity(1101, 11, "广州", "广东"));
  tapProvince(1);  // 广东 again
  EXPECT_EQ(tabs(), (QStringList{"广东", "广州"}));
  EXPECT_EQ(marks(), QStringLiteral("广东 广州"));
  app.driver.advance(0.6);
  EXPECT_EQ(tabs(), (QStringList{"广东", "广州"}));

  tapProvince(0);  // 北京: no city marked there, the page shows its cities unmarked
  app.driver.advance(0.6);
  EXPECT_EQ(marks(), QStringLiteral("北京"));
  const auto row =
      std::dynamic_pointer_cast<QVEditCityCell>(app.cell(*pages->citiesTableView(), 0, 0));
  EXPECT_EQ(row->city()->title, QStringLiteral("北京"));
  EXPECT_TRUE(row->checkIcon()->isHidden());
  // A third province with no city marked retitles at once and keeps "请选择" after it.
  tapProvince(2);
  EXPECT_EQ(title->provinceButton()->currentTitle(), QStringLiteral("浙江"));
  app.driver.advance(0.6);
  EXPECT_EQ(tabs(), (QStringList{"浙江", "请选择"}));
}

TEST_F(AreaPickerTest, ACityWhoseProvinceIsMissingOpensOnAnEmptyCityPage) {
  open(userCity(9901, 99, "远方", "他乡"));
  EXPECT_EQ(tabs(), (QStringList{"他乡", "远方"}));
  EXPECT_EQ(scroll().contentOffset().x(), 375);
  EXPECT_EQ(pages->citiesTableView()->numberOfSections(), 0);
  EXPECT_EQ(marks(), QString());
}

TEST_F(AreaPickerTest, AChosenCityIsHandedOverEvenWhenThePickerWentAway) {
  open(userCity(1101, 11, "广州", "广东"));
  tapCity(1);  // 深圳
  title->removeFromSuperview();
  pages->removeFromSuperview();
  title.reset();
  pages.reset();
  app.driver.advance(0.1);
  ASSERT_EQ(checked.size(), 1u);
  EXPECT_EQ(checked.front()->id, 1102);
}

}  // namespace
