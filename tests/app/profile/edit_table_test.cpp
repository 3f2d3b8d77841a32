/*
 * Checks how a user record becomes the groups and rows of the edit-profile table, and how the cell
 * and its small views draw them. The table tests map literal JSON to a record with userFromJson(),
 * let QVEdit::editWithUser() build the groups and fetch single rows with itemAt(). The cell tests
 * leave the table out: they hand items to one reused QVEditCell, lay it out and read hidden flags
 * and frames. Tests that create views set up a ProfileApp first, which gives them their screen
 * size.
 */
#include <gtest/gtest.h>

#include <boost/json/parse.hpp>
#include <memory>

#include "app/api/QVUserModel.h"
#include "app/profile/QVEdit.h"
#include "app/profile/QVEditBreedView.h"
#include "app/profile/QVEditCell.h"
#include "app/profile/QVEditItem.h"
#include "app/profile/QVEditSexView.h"
#include "app/profile/QVExperienceCell.h"
#include "platform/graphics/image.h"
#include "platform/json/mapper.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "tests/app/profile/profile_test_support.h"

namespace {

// Takes the inner user object, without the "user" wrapper that the broker's answers have. The
// literal must be valid JSON, since boost::json::parse throws otherwise.
std::shared_ptr<QVUserModel> userFromJson(const char* user) {
  auto model = std::make_shared<QVUserModel>();
  const boost::json::value json = boost::json::parse(user);
  model->user = jsonmap::mapObject<QVUser>(&json);
  return model;
}

// Gives null when the row exists but is of another kind, and throws when the position does not
// exist. Checks that dereference the result at once therefore also depend on the row's type.
template <class Item>
std::shared_ptr<Item> itemAt(const QVEdit& edit, int group, int row) {
  return std::dynamic_pointer_cast<Item>(edit.groups.at(group)->items.at(row));
}

TEST(EditTableTest, TheGroupsAndRowsOfAUser) {
  const auto edit = QVEdit::editWithUser(userFromJson(R"({
      "name": "demo", "avatar_url": "http://127.0.0.1/a.png", "summary": "稳健",
      "gender": false, "exp_name": "一般", "email": "me@qq.com",
      "city": {"id": 1101, "title": "广州", "province_id": 11, "province_title": "广东"},
      "user_cties": [{"id": 1, "name": "外汇"}, {"id": 3, "name": "原油"}]})"));
  // Fatal, because the loops below index the groups without bounds checks.
  ASSERT_EQ(edit->groups.size(), 3u);
  const struct {
    QString header;
    double height;
    QStringList titles;
  } groups[] = {
      {QString(), 10, {"头像", "昵称", "个人签名", "性别", "地区"}},
      {QStringLiteral("投资相关"), 40, {"投资品种", "投资经验"}},
      {QStringLiteral("账号相关"), 40, {"邮箱"}},
  };
  for (int g = 0; g < 3; ++g) {
    EXPECT_EQ(edit->groups[g]->header, groups[g].header);
    EXPECT_EQ(edit->groups[g]->headerHeight, groups[g].height);
    ASSERT_EQ(edit->groups[g]->items.size(), std::size_t(groups[g].titles.size()));
    for (int r = 0; r < groups[g].titles.size(); ++r) {
      EXPECT_EQ(edit->groups[g]->items[r]->title, groups[g].titles[r]);
      // Only the avatar row is 77 high; the other seven rows are 48.
      EXPECT_EQ(edit->groups[g]->items[r]->cellHeight, g == 0 && r == 0 ? 77 : 48);
    }
  }
  EXPECT_EQ(itemAt<QVEditArrowImageItem>(*edit, 0, 0)->imageURL,
            QStringLiteral("http://127.0.0.1/a.png"));
  EXPECT_EQ(itemAt<QVEditTitleItem>(*edit, 0, 1)->subTitle, QStringLiteral("demo"));
  EXPECT_TRUE(itemAt<QVEditArrowLabelItem>(*edit, 0, 2)->destVcClass);
  EXPECT_EQ(itemAt<QVEditArrowSexItem>(*edit, 0, 3)->sex, 0u);
  // The region text is the province title, a space and the city title.
  EXPECT_EQ(itemAt<QVEditArrowLabelItem>(*edit, 0, 4)->subTitle, QStringLiteral("广东 广州"));
  EXPECT_EQ(itemAt<QVEditArrowBreedItem>(*edit, 1, 0)->breeds,
            (QStringList{QStringLiteral("外汇"), QStringLiteral("原油")}));
  EXPECT_TRUE(itemAt<QVEditArrowBreedItem>(*edit, 1, 0)->destVcClass);
  EXPECT_EQ(itemAt<QVEditArrowLabelItem>(*edit, 1, 1)->subTitle, QStringLiteral("一般"));
  // Experience is chosen on a sheet, so its row names no screen to push, unlike the signature and
  // varieties rows.
  EXPECT_FALSE(itemAt<QVEditArrowLabelItem>(*edit, 1, 1)->destVcClass);
  const auto email = itemAt<QVEditTitleItem>(*edit, 2, 0);
  ASSERT_TRUE(email) << "a verified address is read-only";
  EXPECT_EQ(email->subTitle, QStringLiteral("me@qq.com"));
}

TEST(EditTableTest, SparseRecordsShowTheirGaps) {
  struct Case {
    const char* name;
    const char* user;
    QString region;
    unsigned sex;
    QStringList breeds;
    // True when the e-mail row is the arrow row that leads to binding, false when it is a
    // read-only title.
    bool emailBinds;
  };
  const Case cases[] = {
      {"no city", R"({"gender": true})", QStringLiteral("-- --"), 1, {}, true},
      {"no province title",
       R"({"city": {"id": 1102, "title": "深圳"}})",
       QStringLiteral("-- 深圳"),
       0,
       {},
       true},
      {"no city title",
       R"({"city": {"id": 1102, "province_title": "广东"}})",
       QStringLiteral("广东 --"),
       0,
       {},
       true},
      {"placeholder e-mail",
       R"({"email": "demo@example.com", "user_cties": []})",
       QStringLiteral("-- --"),
       0,
       {},
       true},
      {"nothing at all", "{}", QStringLiteral("-- --"), 0, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto edit = QVEdit::editWithUser(userFromJson(c.user));
    EXPECT_EQ(itemAt<QVEditArrowLabelItem>(*edit, 0, 4)->subTitle, c.region);
    EXPECT_EQ(itemAt<QVEditArrowSexItem>(*edit, 0, 3)->sex, c.sex);
    EXPECT_EQ(itemAt<QVEditArrowBreedItem>(*edit, 1, 0)->breeds, c.breeds);
    EXPECT_EQ(itemAt<QVEditArrowImageItem>(*edit, 0, 0)->imageURL, QString());
    const auto email = itemAt<QVEditArrowLabelItem>(*edit, 2, 0);
    // Fatal, because the lines below dereference the item, which is null for a read-only row.
    ASSERT_EQ(bool(email), c.emailBinds);
    EXPECT_EQ(email->subTitle, QStringLiteral("未绑定邮箱"));
    EXPECT_TRUE(email->destVcClass);
  }
  // A record without a user gives the same rows, empty.
  const auto empty = QVEdit::editWithUser(std::make_shared<QVUserModel>());
  EXPECT_EQ(empty->groups.size(), 3u);
  EXPECT_EQ(QVEdit::breedsWithUser_cties({}), QStringList());
}

// The cells are checked on the 375 × 667 screen, whose lengths the Part gives.
class EditCellTest : public ::testing::Test {
 protected:
  // The item goes in first, because the frame takes its height from it. That height is read back
  // through the cell, as the parameter has been moved from. Layout comes last, so the frames the
  // tests read fit the new item.
  std::shared_ptr<QVEditCell> fill(std::shared_ptr<QVEditItem> item) {
    cell->setItem(std::move(item));
    cell->setFrame(QRectF(0, 0, 375, cell->item()->cellHeight));
    cell->layoutIfNeeded();
    return cell;
  }
  // One flag per optional view, true when visible. Comparing all six at once also catches a view
  // left over from the previous item.
  std::vector<bool> shown() const {
    return {!cell->arrowView()->isHidden(),     !cell->headerView()->isHidden(),
            !cell->subTitleLabel()->isHidden(), !cell->arrowSubTitleLabel()->isHidden(),
            !cell->sexView()->isHidden(),       !cell->breedView()->isHidden()};
  }

  // Members are constructed in the order of declaration, so the app and its screen exist before
  // the cell is created.
  profiletest::ProfileApp app;
  std::shared_ptr<QVEditCell> cell =
      ui::View::create<QVEditCell>(ui::TableViewCellStyle::Default, QVEditCell::kIdentifier);
};

TEST_F(EditCellTest, AReusedCellShowsOnlyWhatItsNewItemShows) {
  // arrow, avatar, value, arrow value, gender, tags
  fill(QVEditArrowBreedItem::itemWithTitle(QStringLiteral("投资品种"), 48, nullptr,
                                           {QStringLiteral("外汇"), QStringLiteral("贵金属")}));
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false, false, true}));
  fill(QVEditTitleItem::itemWithTitle(QStringLiteral("昵称"), 48, QStringLiteral("demo")));
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, false, false, false}));
  EXPECT_EQ(cell->subTitleLabel()->text(), QStringLiteral("demo"));
  // Values without an arrow end at the 15-point margin, x = 360. With an arrow, the arrow ends
  // there and the content stops 13 points to its left.
  EXPECT_EQ(cell->subTitleLabel()->frame().right(), 375 - 15);
  fill(QVEditArrowSexItem::itemWithTitle(QStringLiteral("性别"), 48, 1));
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false, true, false}));
  EXPECT_TRUE(cell->sexView()->woManBtn()->isSelected());
  EXPECT_FALSE(cell->sexView()->manBtn()->isSelected());
  fill(QVEditArrowImageItem::itemWithTitle(QStringLiteral("头像"), 77, QString()));
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, false, false, false, false}));
  EXPECT_TRUE(cell->headerView()->image().isNull()) << "no address, no picture";
  EXPECT_EQ(cell->headerView()->frame().size(), QSizeF(57, 57));
  EXPECT_EQ(cell->headerView()->frame().right(), cell->arrowView()->frame().left() - 13);
  fill(
      QVEditArrowLabelItem::itemWithTitle(QStringLiteral("地区"), 48, QStringLiteral("广东 广州")));
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, true, false, false}));
  EXPECT_EQ(cell->arrowSubTitleLabel()->frame().width(), 260);
  EXPECT_EQ(cell->arrowView()->frame().right(), 375 - 15);
}

TEST_F(EditCellTest, TagsThatDoNotFitBesideTheTitleAreLeftOut) {
  // Too wide on purpose: at 12 points a character plus 20 of padding, six tags take 44 and 贵金属
  // takes 56. With six gaps of 6 that makes 356 of the 375 points, leaving no room for title and
  // arrow.
  const QStringList all = {"外汇", "贵金属", "原油", "股指", "美股", "港股", "A股"};
  fill(QVEditArrowBreedItem::itemWithTitle(QStringLiteral("投资品种"), 48, nullptr, all));
  const auto tags = cell->breedView();
  // Measures the title's text and not the label's frame, which may be wider than the words in it.
  const double titleRight =
      cell->textLabel()->frame().left() + cell->textLabel()->sizeThatFits(QSizeF(375, 48)).width();
  EXPECT_GT(tags->frame().left(), titleRight);
  EXPECT_EQ(tags->frame().right(), cell->arrowView()->frame().left() - 13);
  int shown = 0;
  for (const auto& tag : tags->subviews()) {
    // Tags that do not fit stay among the subviews and are only hidden, so they have to be skipped
    // here.
    if (tag->isHidden()) continue;
    ++shown;
    EXPECT_LE(tag->frame().right(), tags->bounds().width());
  }
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, all.size());
  // With `shown` tags visible in total, finding the first `shown` ones visible proves that only
  // the tail was dropped.
  for (int i = 0; i < shown; ++i)
    EXPECT_FALSE(tags->subviews()[i]->isHidden()) << "in order";

  // Two tags fit whole.
  fill(QVEditArrowBreedItem::itemWithTitle(QStringLiteral("投资品种"), 48, nullptr, all.mid(0, 2)));
  // Together they need 44 + 6 + 56 = 106 points, which fits beside the title. None may stay hidden
  // from the longer list before.
  for (const auto& tag : tags->subviews())
    EXPECT_FALSE(tag->isHidden());
}

TEST(EditViewsTest, TagsTakeTheWidthOfTheirNamesByScreenHeight) {
  struct Case {
    QSizeF screen;
    // Width allowed per character: 12 on screens 667 and 736 high, 10 on those 480 and 568 high.
    double unit;
  };
  for (const Case& c : {Case{QSizeF(375, 667), 12}, Case{QSizeF(320, 480), 10},
                        Case{QSizeF(320, 568), 10}, Case{QSizeF(414, 736), 12}}) {
    // A new app for each case, made before the tags, because their width depends on its screen.
    profiletest::ProfileApp app(c.screen);
    auto tags = QVEditBreedView::breedView();
    tags->setBreeds({QStringLiteral("外汇"), QStringLiteral("贵金属"), QStringLiteral("A股")});
    ASSERT_EQ(tags->subviews().size(), 3u);
    // A股 counts as two characters, the Latin letter as wide as a Chinese one. At a unit of 12 the
    // widths are 44, 56 and 44.
    const double widths[] = {2 * c.unit + 20, 3 * c.unit + 20, 2 * c.unit + 20};
    double left = 0;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(tags->subviews()[i]->frame(), QRectF(left, 0, widths[i], 20));
      left += widths[i] + 6;
    }
    // `left` has moved past a gap after the last tag, which the view does not count. At a unit of
    // 12 the tags start at 0, 50 and 112, `left` ends at 162 and the width is 156.
    EXPECT_EQ(tags->intrinsicContentSize(), QSizeF(left - 6, 20));
    tags->setBreeds({});
    EXPECT_TRUE(tags->subviews().empty());
    // Without tags the width is 0, with no gap subtracted, and the height stays 20.
    EXPECT_EQ(tags->intrinsicContentSize(), QSizeF(0, 20));
  }
}

// Nothing makes this row; it is shown here so it can be seen to work.
TEST(EditViewsTest, TheExperienceRowMarksItsChoice) {
  profiletest::ProfileApp app;
  auto row = ui::View::create<QVExperienceCell>(ui::TableViewCellStyle::Default,
                                                QStringLiteral("experience"));
  row->setFrame(QRectF(0, 0, 375, 48));
  row->fillCellWithName(QStringLiteral("初学者"), true);
  row->layoutIfNeeded();
  EXPECT_EQ(row->nameLabel()->text(), QStringLiteral("初学者"));
  EXPECT_EQ(row->nameLabel()->frame().left(), 15);
  EXPECT_EQ(row->radioView()->image().name(), QStringLiteral("qv_radio_selected"));
  // The 30-point mark ends at the 15-point margin, so it starts at x = 330, and is centred in the
  // 48-point row: (48 - 30) / 2 = 9.
  EXPECT_EQ(row->radioView()->frame(), QRectF(375 - 15 - 30, 9, 30, 30));
  // The image changes at once, without another layout pass.
  row->setIsSelect(false);
  EXPECT_EQ(row->radioView()->image().name(), QStringLiteral("qv_radio_noselected"));
}

}  // namespace
