/*
 * Runs the edit-profile screen against a scripted broker and checks three things: the requests it
 * sends, the rows its table holds afterwards and the HUD messages it leaves. SetUp signs in, then
 * showEdit() puts a controller on screen and keeps it in `edit`, which the fixture's row helpers
 * read, so no row can be looked up or tapped before that. A tap leads to a sheet, the area picker,
 * the image picker or a pushed editor, and the resulting save is read back from the broker. Broker
 * scripts and store changes must be in place before the step that triggers their request.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QUrl>
#include <boost/json/object.hpp>
#include <functional>

#include "app/api/QVProvince.h"
#include "app/api/QVUser.h"
#include "app/api/QVUserModel.h"
#include "app/base/QVHeadView.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/widgets/QVImagePicker.h"
#include "app/core/widgets/QVPopMenu.h"
#include "app/profile/QVEdit.h"
#include "app/profile/QVEditAreaTableViewDelegation.h"
#include "app/profile/QVEditCell.h"
#include "app/profile/QVEditItem.h"
#include "app/profile/QVEditProvincesView.h"
#include "app/profile/QVEditViewController.h"
#include "app/profile/QVMineTableHeaderView.h"
#include "app/profile/QVNewProfileViewController.h"
#include "app/signin/QVBindEmailView.h"
#include "app/signin/QVBindEmailViewController.h"
#include "platform/net/http_client.h"
#include "platform/runtime/settings.h"
#include "platform/ui/containers/scroll_view.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/hud/progress_hud.h"
#include "platform/ui/system/image_picker_controller.h"
#include "platform/ui/text/text_field.h"
#include "tests/app/profile/profile_test_support.h"
#include "tools/broker/store.h"

namespace {

using profiletest::ProfileApp;

// The rows of the edit-profile table by title.
struct Row {
  // Serves both as the index into the groups of QVEdit and as the table section; item() and
  // tapRow() rely on the two agreeing.
  int section;
  int row;
};
// The positions follow the order in which QVEdit builds its groups: five rows, then two, then one.
// A row inserted there shifts those after it, so a new second row would leave kName{0, 1} pointing
// at the wrong item.
constexpr Row kAvatar{0, 0}, kName{0, 1}, kSignature{0, 2}, kGender{0, 3}, kRegion{0, 4},
    kVarieties{1, 0}, kExperience{1, 1}, kEmail{2, 0};

class EditScreenTest : public ::testing::Test {
 protected:
  // A failed sign-in is fatal here, so googletest skips the test body instead of running it
  // without a token.
  void SetUp() override { ASSERT_TRUE(app.signIn()); }

  // Stores the new controller in `edit` as well as returning it, since the helpers below read it
  // from there. A second call replaces the first controller.
  std::shared_ptr<QVEditViewController> showEdit() {
    edit = app.show(ui::ViewController::create<QVEditViewController>());
    return edit;
  }
  // Looks the item up afresh on each call, so a check made after a save sees the rebuilt table and
  // not an item kept from before. A position that does not exist throws from at().
  std::shared_ptr<QVEditItem> item(Row at) const {
    return edit->edit()->groups.at(at.section)->items.at(at.row);
  }
  // Only arrow-label and read-only title rows have a text to give. Other kinds, such as the gender
  // and avatar rows, yield an empty string, so tests cast those items themselves.
  QString value(Row at) const {
    if (const auto label = std::dynamic_pointer_cast<QVEditArrowLabelItem>(item(at)))
      return label->subTitle;
    if (const auto title = std::dynamic_pointer_cast<QVEditTitleItem>(item(at)))
      return title->subTitle;
    return {};
  }
  // Tells whether the tap could be made, not whether the row reacted: the read-only name row
  // returns true although nothing opens.
  bool tapRow(Row at) { return app.tapCell(*edit->tableView(), at.section, at.row); }
  // Profile saves in the order received, so front() is the first and back() the latest.
  std::vector<broker::ReceivedRequest> saves() const {
    return app.received("/api/v2/users", "PUT");
  }
  std::shared_ptr<QVEditAreaTableViewDelegation> picker() const { return edit->delegation(); }
  // Searches the whole HUD log, so a progress message that was later replaced or taken down still
  // counts. Tests that care about the final message look at app.hud.back() instead.
  bool shown(QVHUD::Kind kind, const QString& text) const {
    return std::find(app.hud.begin(), app.hud.end(), std::make_pair(kind, text)) != app.hud.end();
  }
  // The city rows of the open area picker.
  ui::TableView& cities() const {
    // The view found is dereferenced unchecked, so the area picker has to be up when this is
    // called.
    return *app.driver.findByClass<QVEditProvincesView>()->citiesTableView();
  }

  // Declared before `edit`, so it is destroyed after the fixture has let go of the controller.
  ProfileApp app;
  // Null until showEdit() runs or a test assigns it; the helpers do not check.
  std::shared_ptr<QVEditViewController> edit;
};

TEST_F(EditScreenTest, TheTableWaitsForTheRecordAndRebuildsFromEveryAnnouncement) {
  // Scripted before showEdit(), because showing the screen is what asks for the record. The 500
  // leaves the table without data and therefore hidden.
  app.server.script("GET", "/api/v2/users/detail", broker::Answer::error(500, "down"));
  showEdit();
  ASSERT_EQ(app.received("/api/v2/users/detail").size(), 1u);
  EXPECT_EQ(app.received("/api/v2/users/detail").front().header("X-Access-Token"), app.token());
  EXPECT_TRUE(edit->tableView()->isHidden());

  // Another screen's record, posted by anyone, is shown whole.
  auto model = std::make_shared<QVUserModel>();
  // Only a name and an address are filled in. The missing city gives the "-- --" region below, and
  // the address turns the e-mail row into a read-only title.
  model->user = std::make_shared<QVUser>();
  model->user->name = QStringLiteral("另一个");
  model->user->setEmail(QStringLiteral("me@qq.com"));
  QVNotify::post(QVNotes::UserInforEdit, this, model);
  app.settle();
  EXPECT_FALSE(edit->tableView()->isHidden());
  EXPECT_EQ(value(kName), QStringLiteral("另一个"));
  EXPECT_TRUE(std::dynamic_pointer_cast<QVEditTitleItem>(item(kEmail)));
  EXPECT_EQ(value(kRegion), QStringLiteral("-- --"));
}

TEST_F(EditScreenTest, SheetsSaveTheChoiceWithTheOtherFieldsAsHeld) {
  showEdit();
  ASSERT_FALSE(edit->tableView()->isHidden());
  EXPECT_EQ(value(kRegion), QStringLiteral("广东 广州"));
  EXPECT_EQ(value(kExperience), QStringLiteral("一般"));
  // The signed-in user starts as 1 (女), so choosing 男 below is a real change to 0.
  EXPECT_EQ(std::dynamic_pointer_cast<QVEditArrowSexItem>(item(kGender))->sex, 1u);

  // Cancel sends nothing.
  ASSERT_TRUE(tapRow(kGender));
  EXPECT_EQ(edit->sheet()->title(), QString());
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("取消")));
  app.settle();
  EXPECT_TRUE(saves().empty());

  ASSERT_TRUE(tapRow(kGender));
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("男")));
  app.settle();
  ASSERT_EQ(saves().size(), 1u);
  const auto save = saves().front();
  EXPECT_EQ(save.header("X-Access-Token"), app.token());
  EXPECT_EQ(save.formValue("gender"), "0");
  // None of these fields was touched on the sheet. They have to come from the held record, because
  // a save carries the whole profile and not just the changed field.
  EXPECT_EQ(save.formValue("summary"), "稳健交易，长期持有。");
  EXPECT_EQ(save.formValue("city_id"), "1101");
  EXPECT_EQ(save.formValue("exp"), "2");
  std::vector<std::string> varieties;
  // The key repeats once per variety, so every occurrence is gathered. The comparison is ordered:
  // "3" before "1" would fail.
  for (const auto& [key, id] : save.form)
    if (key == "user_cty_ids[]") varieties.push_back(id);
  EXPECT_EQ(varieties, (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(std::dynamic_pointer_cast<QVEditArrowSexItem>(item(kGender))->sex, 0u);

  // The value already shown is saved again.
  ASSERT_TRUE(tapRow(kGender));
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("男")));
  app.settle();
  EXPECT_EQ(saves().size(), 2u);

  ASSERT_TRUE(tapRow(kGender));
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("女")));
  app.settle();
  // Two earlier saves carry "0", so only the latest one can show that 女 goes out as "1".
  EXPECT_EQ(saves().back().formValue("gender"), "1");
  EXPECT_EQ(std::dynamic_pointer_cast<QVEditArrowSexItem>(item(kGender))->sex, 1u);

  ASSERT_TRUE(tapRow(kExperience));
  EXPECT_EQ(edit->sheet()->title(), QStringLiteral("投资经验"));
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("资深")));
  app.settle();
  // The form carries a number while the row shows a name: 一般 went out as "2" above, and 资深 goes
  // out as "4".
  EXPECT_EQ(saves().back().formValue("exp"), "4");
  EXPECT_EQ(value(kExperience), QStringLiteral("资深"));
  EXPECT_TRUE(app.hud.empty()) << "no HUD for the sheets";
}

TEST_F(EditScreenTest, ReadOnlyRowsDoNothing) {
  // The store is changed before the screen loads its record, so the e-mail row is built as a
  // read-only title from the start and not as the arrow row that opens the binding screen.
  app.server.withStore([](broker::Store& store) { store.user.email = "me@qq.com"; });
  showEdit();
  for (const Row row : {kName, kEmail}) {
    ASSERT_TRUE(tapRow(row));
    // A count of 1 means that the edit screen is still alone on the stack, so the tap pushed
    // nothing.
    EXPECT_EQ(app.navigation->viewControllers().size(), 1u);
    EXPECT_FALSE(edit->sheet());
  }
  EXPECT_EQ(value(kEmail), QStringLiteral("me@qq.com"));
}

TEST_F(EditScreenTest, ArrowRowsPushTheirEditorsWithTheRecordAndBindingAnEmailMakesItsRowReadOnly) {
  showEdit();
  EXPECT_EQ(value(kEmail), QStringLiteral("未绑定邮箱"));
  ASSERT_TRUE(tapRow(kEmail));
  const auto binding =
      std::dynamic_pointer_cast<QVBindEmailViewController>(app.navigation->topViewController());
  ASSERT_TRUE(binding);
  EXPECT_EQ(binding->navigationItem()->title(), QStringLiteral("邮箱"));
  // Compares pointers: the binding screen must work on the very record the edit screen holds, not
  // on an equal copy.
  EXPECT_EQ(binding->userModel(), edit->userModel());

  const auto form = binding->emailView();
  ASSERT_TRUE(app.driver.tap(*form->emailField()));
  ASSERT_TRUE(app.driver.type(QStringLiteral("me@qq.com")));
  ASSERT_TRUE(app.tap(form->getValidationButton()));
  ASSERT_TRUE(app.driver.tap(*form->codeField()));
  ASSERT_TRUE(app.driver.type(QStringLiteral("123456")));
  ASSERT_TRUE(app.tap(binding->bindButton()));
  // A successful binding pops its own screen, and the pop has to finish before the top of the
  // stack is checked.
  app.letTransitionsEnd();
  EXPECT_EQ(app.navigation->topViewController(), edit);
  // The cast succeeds only if the row was rebuilt as another kind of item; the unbound row was an
  // arrow label.
  ASSERT_TRUE(std::dynamic_pointer_cast<QVEditTitleItem>(item(kEmail)));
  EXPECT_EQ(value(kEmail), QStringLiteral("me@qq.com"));

  for (const auto& [row, title] : {std::pair{kSignature, QStringLiteral("个人签名")},
                                   std::pair{kVarieties, QStringLiteral("投资品种")}}) {
    ASSERT_TRUE(tapRow(row));
    const auto top = app.navigation->topViewController();
    EXPECT_EQ(top->navigationItem()->title(), title);
    // The editor has to be off the stack before the next pass, whose tapRow() taps in the edit
    // screen's table.
    app.navigation->popViewControllerAnimated(false);
    app.settle();
  }
}

TEST_F(EditScreenTest, TheRegionMovesFromGuangzhouToShenzhen) {
  showEdit();
  ASSERT_TRUE(tapRow(kRegion));
  const auto provinces = app.received("/api/v2/provinces");
  ASSERT_EQ(provinces.size(), 1u);
  EXPECT_FALSE(provinces.front().header("X-Access-Token")) << "the list is public";
  ASSERT_TRUE(edit->menu());
  app.letTransitionsEnd();
  // The mask is None while the provinces load, as the test about leaving early shows, so Black
  // here means it was put back once the list arrived.
  EXPECT_EQ(ui::ProgressHUD::defaultMaskType(), ui::ProgressHUD::MaskType::Black);
  // The picker opens with the held city marked, here 广州, the city sent as 1101 in other saves.
  ASSERT_TRUE(picker()->markedCity());
  EXPECT_EQ(picker()->markedCity()->title, QStringLiteral("广州"));

  ASSERT_TRUE(app.tapCell(cities(), 0, 1));  // 深圳
  app.letTransitionsEnd();
  app.settle();
  // Accepts both outcomes of closing: the controller has dropped the menu, or still holds one that
  // is no longer up.
  EXPECT_FALSE(edit->menu() && edit->menu()->isUp());
  ASSERT_EQ(saves().size(), 1u);
  EXPECT_EQ(saves().front().formValue("city_id"), "1102");
  EXPECT_EQ(value(kRegion), QStringLiteral("广东 深圳"));
  // The log proves that the progress message appeared; the next check proves that it also went
  // away.
  EXPECT_TRUE(shown(QVHUD::Kind::Progress, QStringLiteral("正在保存")));
  EXPECT_TRUE(app.noProgressLeft());
}

TEST_F(EditScreenTest, WithoutACityThePickerOpensOnItsProvincesAndHongKongHasNoCities) {
  // Removes the city from the stored record before the screen asks for it, so the picker has no
  // city to open on.
  app.server.withStore([](broker::Store& store) { store.records.profile.city_id.reset(); });
  showEdit();
  ASSERT_TRUE(tapRow(kRegion));
  app.letTransitionsEnd();
  const auto pages = app.driver.findByClass<QVEditProvincesView>();
  ASSERT_TRUE(pages);
  // Until a province is chosen there is no city page to swipe to, so scrolling stays off and the
  // view rests on the province page at offset 0.
  EXPECT_FALSE(pages->scrollView()->isScrollEnabled());
  EXPECT_EQ(pages->scrollView()->contentOffset(), QPointF(0, 0));
  EXPECT_EQ(pages->citiesTableView()->numberOfSections(), 0);
  EXPECT_TRUE(app.driver.find(QStringLiteral("请选择")));

  ASSERT_TRUE(app.tapCell(*pages->provincesTableView(), 0, 6));  // 香港
  app.letTransitionsEnd();
  EXPECT_TRUE(pages->scrollView()->isScrollEnabled());
  // The pages lie side by side, each as wide as the 375-point screen: provinces at 0, cities at
  // 375. A province without cities still moves to the second page.
  EXPECT_EQ(pages->scrollView()->contentOffset().x(), 375);
  EXPECT_EQ(pages->citiesTableView()->numberOfRowsInSection(0), 0);

  // Closing the pop-up saves nothing.
  edit->dismissMenu();
  app.letTransitionsEnd();
  EXPECT_TRUE(saves().empty());
}

TEST_F(EditScreenTest, TheAvatarGoesUpAsAJpegAndTheServedPictureShowsEverywhere) {
  const QString folder = app.scratch.file(QStringLiteral("pictures"));
  QDir().mkpath(folder);
  QImage blue(120, 90, QImage::Format_RGB32);
  blue.fill(QColor(20, 60, 220));
  const QString file = folder + QStringLiteral("/blue.png");
  ASSERT_TRUE(blue.save(file));
  // The folder serves as the photo library. With the camera off, the avatar tap below brings up
  // the picker directly, with no sheet to answer first, so both settings must be made before it.
  app.changeSettings([&](rt::AppSettings& settings) {
    settings.photoLibraryFolder = folder;
    settings.cameraAvailable = false;
  });
  // The head button and the mine page exist before the upload and are never navigated to, so they
  // have to take up the new picture on their own.
  auto head = ui::View::create<QVHeadButton>();
  auto mine = ui::ViewController::create<QVNewProfileViewController>();
  // The page is not put on screen, so its view is asked for by hand before its header is read at
  // the end.
  mine->view();
  showEdit();
  app.settle();

  ASSERT_TRUE(tapRow(kAvatar));
  app.letTransitionsEnd();
  auto pickerScreen = std::dynamic_pointer_cast<ui::ImagePickerController>(
      app.navigation->presentedViewController());
  ASSERT_TRUE(pickerScreen);
  ASSERT_TRUE(pickerScreen->pickFile(file));
  pickerScreen->finishEditing();
  app.settle();
  app.letTransitionsEnd();

  const auto uploads = app.received("/api/v2/users/update_avatar", "PUT");
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads.front().header("X-Access-Token"), app.token());
  ASSERT_EQ(uploads.front().parts.size(), 1u);
  const auto& part = uploads.front().parts.front();
  EXPECT_EQ(part.name, "avatar");
  EXPECT_EQ(part.filename, "avatar.jpg");
  EXPECT_EQ(part.contentType, "avatar/jpeg");
  ASSERT_GT(part.bytes.size(), 2u);
  // FF D8 is the marker that opens a JPEG stream. The picked file was a PNG, so finding it here
  // proves that the picture was re-encoded and not sent as it was.
  EXPECT_EQ(part.bytes.substr(0, 2), "\xFF\xD8") << "JPEG bytes";
  EXPECT_TRUE(shown(QVHUD::Kind::Progress, QStringLiteral("正在上传头像...")));
  EXPECT_TRUE(app.noProgressLeft());

  // The picture the broker serves now, in the row, the head button and the mine page.
  const QString served = std::dynamic_pointer_cast<QVEditArrowImageItem>(item(kAvatar))->imageURL;
  EXPECT_TRUE(served.contains(QStringLiteral("/avatars/")));
  const auto avatarCell = std::dynamic_pointer_cast<QVEditCell>(app.cell(*edit->tableView(), 0, 0));
  // Tests the centre pixel against loose limits, since JPEG is lossy and exact colours do not
  // survive. The source (20, 60, 220) passes with room to spare: red 20 < 80 and blue 220 > 170. A
  // null image has no pixel to read and counts as not blue.
  const auto isBlue = [](const gfx::Image& image) {
    if (image.isNull()) return false;
    const QColor middle = image.bitmap().pixelColor(image.bitmap().rect().center());
    return middle.red() < 80 && middle.blue() > 170;
  };
  // The pictures come through the image loader, which settling does not wait for.
  const std::pair<const char*, std::function<gfx::Image()>> places[] = {
      {"row", [&] { return avatarCell->headerView()->image(); }},
      {"head button", [&] { return head->headView()->image(); }},
      {"mine page", [&] { return mine->headerView()->headImageView()->image(); }},
  };
  // Each getter runs again on every poll, so a picture that arrives late is noticed; an image
  // fetched once up front would stay the old one.
  for (const auto& place : places) {
    EXPECT_TRUE(app.waitFor([&] { return isBlue(place.second()); }))
        << place.first << " shows the uploaded blue";
  }
}

TEST_F(EditScreenTest, LeavingWhileTheProvincesLoadGivesTheHudItsMaskBack) {
  // A plain screen goes underneath so that the edit screen can be popped.
  app.show(ui::ViewController::create<ui::ViewController>());
  edit = ui::ViewController::create<QVEditViewController>();
  app.navigation->pushViewController(edit, false);
  app.settle();
  app.server.script("GET", "/api/v2/provinces", broker::Answer::error(500, "slow").after(0.5));
  // Taps through the driver because tapRow() comes back with the province answer already handled,
  // as the region test relies on. The loading state checked next would then be over.
  ASSERT_TRUE(app.driver.tap(*app.cell(*edit->tableView(), kRegion.section, kRegion.row)));
  EXPECT_EQ(ui::ProgressHUD::defaultMaskType(), ui::ProgressHUD::MaskType::None);
  app.navigation->popViewControllerAnimated(false);
  // Drops the fixture's own reference; otherwise it would keep the popped controller alive and the
  // test would not cover its going away.
  edit.reset();
  app.settle();
  EXPECT_EQ(ui::ProgressHUD::defaultMaskType(), ui::ProgressHUD::MaskType::Black);
}

// Fault: a failed region save or upload used to leave a blocking "正在保存" up.
TEST_F(EditScreenTest, AFailedRegionSaveOrUploadTakesTheHudDownAndSaysWhy) {
  showEdit();
  // A city other than the held one, so a table rebuilt from it would show in the region row.
  auto city = std::make_shared<QVCity>();
  city->id = 1102;
  // Only passed as the first argument of imagePicker(), which is called directly with a picture,
  // so no picker screen has to be opened.
  auto pickerObject = std::make_shared<QVImagePicker>(edit);
  QImage square(40, 40, QImage::Format_RGB32);
  square.fill(Qt::green);
  struct Case {
    const char* name;
    std::optional<broker::Answer> answer;  // none: no answer at all
    QString shown;
    QVHUD::Kind kind;
  };
  // The broker's own text is shown where it gives one, and 服务器错误 where it does not. A 401 is the
  // exception: its text "expired" is dropped for 登录失效. A 200 without a user counts as a failure as
  // well.
  const Case cases[] = {
      {"500 with a text", broker::Answer::error(500, "地区保存失败"),
       QStringLiteral("地区保存失败"), QVHUD::Kind::Error},
      {"500 without", broker::Answer::empty(500), QStringLiteral("服务器错误"), QVHUD::Kind::Error},
      {"200 without the user", broker::Answer::json(200, boost::json::object{}),
       QStringLiteral("服务器错误"), QVHUD::Kind::Error},
      {"422", broker::Answer::error(422, "未知的地区"), QStringLiteral("未知的地区"),
       QVHUD::Kind::Error},
      {"401", broker::Answer::error(401, "expired"), QStringLiteral("登录失效"),
       QVHUD::Kind::Error},
      {"no answer", std::nullopt, QStringLiteral("亲,您的网络不给力哦"), QVHUD::Kind::Error},
  };
  for (const bool upload : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (upload ? ", upload" : ", region"));
      // Each pass starts from a fresh sign-in, so the 401 case cannot affect the one after it.
      ASSERT_TRUE(app.signIn());
      const QString region = value(kRegion);
      const std::string path = upload ? "/api/v2/users/update_avatar" : "/api/v2/users";
      app.server.clearScripts();
      // A scripted answer still comes over HTTP. For the case without one, the client is pointed
      // at a closed loopback port, so the connection itself fails.
      if (c.answer)
        app.server.script("PUT", path, *c.answer);
      else
        net::HttpClient::shared().setBaseUrl(QUrl(apptest::closedLoopbackAddress()));
      // Cleared after the sign-in, so whatever the log holds below belongs to this case.
      app.hud.clear();
      if (upload)
        edit->imagePicker(*pickerObject, gfx::Image(square));
      else
        edit->updateAreaWithCith(city);
      app.settle();
      // Put back on every pass, because the next signIn() has to reach the broker again.
      net::HttpClient::shared().setBaseUrl(QUrl(QString::fromStdString(app.server.baseUrl())));
      // Fatal, since back() on an empty log would be undefined behaviour.
      ASSERT_FALSE(app.hud.empty());
      EXPECT_EQ(app.hud.back(), std::make_pair(c.kind, c.shown));
      EXPECT_TRUE(app.noProgressLeft());
      EXPECT_EQ(value(kRegion), region) << "nothing rebuilt";
    }
  }
}

TEST_F(EditScreenTest, AFailedProvinceListEndsTheSpinnerAndGivesTheMaskBack) {
  showEdit();
  for (const auto& [answer, shown] :
       {std::pair{std::optional(broker::Answer::error(500, "列表不可用")),
                  QStringLiteral("列表不可用")},
        std::pair{std::optional<broker::Answer>(), QStringLiteral("亲,您的网络不给力哦")}}) {
    app.hud.clear();
    app.server.clearScripts();
    if (answer)
      app.server.script("GET", "/api/v2/provinces", *answer);
    else
      net::HttpClient::shared().setBaseUrl(QUrl(apptest::closedLoopbackAddress()));
    ASSERT_TRUE(tapRow(kRegion));
    // The address can be restored at once, because the request has already failed by the time
    // tapRow() returns.
    net::HttpClient::shared().setBaseUrl(QUrl(QString::fromStdString(app.server.baseUrl())));
    EXPECT_FALSE(edit->menu());
    EXPECT_EQ(ui::ProgressHUD::defaultMaskType(), ui::ProgressHUD::MaskType::Black);
    EXPECT_EQ(app.hud.back(), std::make_pair(QVHUD::Kind::Error, shown));
  }
}

// Fault: the answer to an older save could rebuild the table after a newer one.
TEST_F(EditScreenTest, AnOlderSavesLateAnswerRebuildsNothing) {
  showEdit();
  // The first save gets a slow answer whose user is named "older". If it rebuilt the table after
  // the second save, the name row would give it away.
  app.server.script("PUT", "/api/v2/users",
                    broker::Answer::json(200, boost::json::object{{"user",
                                                                   boost::json::object{
                                                                       {"id", 10001},
                                                                       {"name", "older"},
                                                                   }}})
                        .after(0.6));
  ASSERT_TRUE(tapRow(kGender));
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("男")));
  // The first save must have reached the broker before the scripts are cleared. Cleared sooner, it
  // could miss the slow answer meant for it.
  ASSERT_TRUE(app.waitFor([&] { return saves().size() == 1; }));
  app.server.clearScripts();
  ASSERT_TRUE(tapRow(kExperience));
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("资深")));
  app.settle();
  ASSERT_EQ(saves().size(), 2u);
  // The name is still the signed-in user's and the experience is the second save's choice, so the
  // newer answer is the one that counts.
  EXPECT_EQ(value(kName), QStringLiteral("demo"));
  EXPECT_EQ(value(kExperience), QStringLiteral("资深"));
}

}  // namespace

namespace {

// Answers that are not what they should be: nothing crashes, nothing is shown as saved, the
// table keeps what it had.
TEST_F(EditScreenTest, MalformedAnswersChangeNothing) {
  // Loads a good record first, so every case starts from a filled table that must survive the bad
  // answer.
  showEdit();
  const QString region = value(kRegion);
  struct Case {
    const char* name;
    const char* method;
    const char* path;
    broker::Answer answer;
    std::function<void()> act;
  };
  // Sends the body as raw text, because a JSON value could not express the truncated `{"user": {`
  // of the first case.
  const auto json = [](const char* body) {
    return broker::Answer::raw(200, body, "application/json");
  };
  // The actions call the controller directly instead of tapping rows. The last one copies the city
  // already held, so the loaded record must have one.
  const Case cases[] = {
      {"a detail that is no JSON", "GET", "/api/v2/users/detail", json("{\"user\": {"),
       [&] { edit->loadUserModel(); }},
      {"a detail whose user is a list", "GET", "/api/v2/users/detail", json(R"({"user": [1, 2]})"),
       [&] { edit->loadUserModel(); }},
      {"provinces that are no list", "GET", "/api/v2/provinces", json(R"({"provinces": "all"})"),
       [&] { edit->loadProvinces(); }},
      {"provinces without titles or cities", "GET", "/api/v2/provinces",
       json(R"({"provinces": [{"id": 1}, null, {"title": 7, "cities": [null, {"id": "x"}]}]})"),
       [&] { edit->loadProvinces(); }},
      {"a save answered with text", "PUT", "/api/v2/users",
       broker::Answer::raw(200, "ok", "text/plain"),
       [&] { edit->updateAreaWithCith(std::make_shared<QVCity>(*edit->userModel()->user->city)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app.server.clearScripts();
    app.server.script(c.method, c.path, c.answer);
    c.act();
    app.settle();
    app.letTransitionsEnd();
    // A province case may leave the picker up. Closing it on every pass keeps it from lying over
    // the next one.
    edit->dismissMenu();
    app.letTransitionsEnd();
    EXPECT_EQ(value(kRegion), region);
    EXPECT_TRUE(app.noProgressLeft());
  }
}

}  // namespace
