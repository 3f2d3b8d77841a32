/*
 * Drives the two editors of a user's record, signature and varieties, through the harness and
 * checks the PUT to /api/v2/users that finish() sends. The screen tests sign in, build a record
 * with demoRecord(), open the editor with pushEditor() and then type, tap or call finish().
 * Requests, HUD and navigation stack are read mostly after settle(), once the work begun has
 * ended. Answers for the varieties list must be scripted before pushEditor(), which returns with
 * the list already handled. The column layout is checked by its numbers alone, with no screen.
 */
#include <gtest/gtest.h>

#include <QUrl>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "app/api/QVUser.h"
#include "app/api/QVUserCty.h"
#include "app/api/QVUserModel.h"
#include "app/core/QVAppNotifications.h"
#include "app/profile/QVSignViewController.h"
#include "app/profile/QVUserCtiesLayout.h"
#include "app/profile/QVUserCtiesViewController.h"
#include "platform/graphics/attributed_string.h"
#include "platform/net/http_client.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/application.h"
#include "tests/app/profile/profile_test_support.h"

namespace {

using profiletest::ProfileApp;

// Every variety gets id 1 whatever its name, so a match by id would turn on just the first button,
// and a test can tell that names decide. A `summary` of nullopt stands for a record with no
// signature, which differs from an empty one.
std::shared_ptr<QVUserModel> demoRecord(std::optional<QString> summary,
                                        std::vector<const char*> varieties = {}) {
  auto model = std::make_shared<QVUserModel>();
  model->user = std::make_shared<QVUser>();
  model->user->id = 10001;
  model->user->summary = std::move(summary);
  model->user->gender = true;
  for (const char* name : varieties) {
    auto cty = std::make_shared<QVUserCty>();
    cty->name = QString::fromUtf8(name);
    cty->id = 1;
    model->user->user_cties.push_back(cty);
  }
  return model;
}

// An editor pushed above a plain root, as the edit-profile screen pushes it.
template <class Editor>
std::shared_ptr<Editor> pushEditor(ProfileApp& app, std::shared_ptr<QVUserModel> record) {
  // The plain root stays below the editor, so a successful save has a screen to pop back to and
  // leaves one controller on the stack.
  app.show(ui::ViewController::create<ui::ViewController>());
  auto editor = ui::ViewController::create<Editor>();
  // The record is handed over before the push, so that the editor has it when it comes on screen.
  editor->setUserModel(std::move(record));
  app.navigation->pushViewController(editor, false);
  // Work started by the push, such as the varieties request, ends here, and callers can look at
  // the editor at once.
  app.settle();
  return editor;
}

// `sign` is null until a test assigns it from pushEditor(); counter() and paste() dereference it
// and must not be called before that.
class SignatureTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp() makes GoogleTest skip the test body, so no test runs signed out.
  void SetUp() override { ASSERT_TRUE(app.signIn()); }
  QString counter() const { return sign->countLabel()->text(); }
  // Hands the text view the whole string as one insertion, which is then kept or undone as a
  // whole.
  void paste(const QString& text) { sign->textView()->insertText(text); }

  ProfileApp app;
  std::shared_ptr<QVSignViewController> sign;
};

TEST_F(SignatureTest, ThirtyUnitsWithoutEmojiAreKeptAndAnythingMoreIsUndone) {
  sign = pushEditor<QVSignViewController>(app, demoRecord(std::nullopt));
  EXPECT_TRUE(sign->textView()->isFirstResponder()) << "the keyboard opens";
  EXPECT_EQ(sign->textView()->text(), QString());
  EXPECT_EQ(counter(), QStringLiteral("0/30"));
  // In "0/30" index 0 is the count and index 1 the slash, so the count alone has the accent colour
  // and the rest begins in grey.
  const auto counted = sign->countLabel()->attributedText();
  EXPECT_EQ(counted.attributesAt(0).foregroundColor, QColor(0xec, 0x36, 0x27));
  EXPECT_EQ(counted.attributesAt(1).foregroundColor, QColor(0x99, 0x99, 0x99));

  // This character is a single UTF-16 unit, so 30 of them reach the limit exactly.
  const QString thirty = QString(30, u'字');
  ASSERT_TRUE(app.driver.type(thirty));
  EXPECT_EQ(sign->textView()->text(), thirty);
  EXPECT_EQ(counter(), QStringLiteral("30/30"));
  ASSERT_TRUE(app.driver.type(QStringLiteral("多")));
  EXPECT_EQ(sign->textView()->text(), thirty) << "the 31st is refused";
  EXPECT_EQ(counter(), QStringLiteral("30/30"));

  ASSERT_TRUE(app.driver.deleteBackward(30));
  EXPECT_EQ(counter(), QStringLiteral("0/30"));
  // Starting from an empty text shows that too long a paste is undone and not cut: a cut would
  // leave 30 letters here.
  paste(QString(40, u'a'));
  EXPECT_EQ(sign->textView()->text(), QString()) << "a pasted 40 leaves it empty";

  ASSERT_TRUE(app.driver.type(QStringLiteral("ab")));
  // Emoji the installed fonts draw: the machine has no emoji font, and looking for one leaks in
  // the font library.
  for (const QString& emoji : {QStringLiteral("★"), QStringLiteral("x©y"), QStringLiteral("☀")}) {
    // The longest case makes 2 + 3 = 5 units, far below 30, so the emoji is what causes the
    // refusal. With "x©y" the plain letters around it are dropped too.
    paste(emoji);
    EXPECT_EQ(sign->textView()->text(), QStringLiteral("ab")) << emoji.toStdString();
    EXPECT_EQ(counter(), QStringLiteral("2/30"));
  }
}

TEST_F(SignatureTest, SavingSendsTheTextAnnouncesTheRecordAndGoesBack) {
  std::vector<std::shared_ptr<QVUserModel>> announced;
  auto owner = std::make_shared<int>();
  QVNotify::observe(QVNotes::UserInforEdit, owner,
                    [&](const std::shared_ptr<QVUserModel>& model) { announced.push_back(model); });
  const auto record = demoRecord(QStringLiteral("旧的签名"));
  sign = pushEditor<QVSignViewController>(app, record);
  EXPECT_EQ(sign->textView()->text(), QStringLiteral("旧的签名"));
  EXPECT_EQ(counter(), QStringLiteral("4/30"));
  // Deleting all four units leaves an empty text, which must still be sent as a change and not be
  // taken for nothing to save.
  ASSERT_TRUE(app.driver.deleteBackward(4));
  sign->finish();
  // The request has to be answered before the pop begins, and the pop's animation has to end
  // before the stack is counted.
  app.settle();
  app.letTransitionsEnd();
  const auto saves = app.received("/api/v2/users", "PUT");
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves.front().formValue("summary"), "") << "an empty signature is saved";
  EXPECT_EQ(saves.front().formValue("gender"), "1");
  ASSERT_EQ(announced.size(), 1u);
  // An optional without a value does not equal QString(), so this also shows that the announced
  // record holds an empty signature and not a missing one.
  EXPECT_EQ(announced.front()->user->summary, QString());
  EXPECT_EQ(app.navigation->viewControllers().size(), 1u) << "popped";
  EXPECT_TRUE(app.noProgressLeft());
}

// Fault: the editor used to write the text into the shared record before saving, so a failed
// save left it there for the next save of any field.
TEST_F(SignatureTest, AFailedSaveKeepsTheTypingAndLeavesTheRecordAlone) {
  // The test keeps its own pointer to the record given to the editor, so a write into the shared
  // object would show in the last check.
  const auto record = demoRecord(QStringLiteral("旧的签名"));
  app.server.script("PUT", "/api/v2/users", broker::Answer::error(500, "保存失败"));
  sign = pushEditor<QVSignViewController>(app, record);
  // Typing goes on after the loaded text: four units and one more give the five that are sent.
  ASSERT_TRUE(app.driver.type(QStringLiteral("新")));
  sign->finish();
  app.settle();
  EXPECT_EQ(app.received("/api/v2/users", "PUT").front().formValue("summary"), "旧的签名新");
  EXPECT_EQ(app.hud.back(), std::make_pair(QVHUD::Kind::Error, QStringLiteral("保存失败")));
  EXPECT_EQ(app.navigation->topViewController(), sign) << "the editor stays";
  EXPECT_EQ(sign->textView()->text(), QStringLiteral("旧的签名新"));
  EXPECT_EQ(record->user->summary, QStringLiteral("旧的签名"));
}

// The widths follow from 25 on the left, 18 between the columns and 34 on the right: 77 in all,
// which leaves 298 of 375 for the buttons.
TEST(VarietiesLayoutTest, PairsShareTheRowAndALastOneTakesHalf) {
  struct Case {
    double width;
    std::vector<qsizetype> lengths;
    std::vector<double> widths;
  };
  // Each unit of a name counts 16, and what remains of the row is split evenly. For 375 and {2, 3,
  // 2} the pair needs 80, so each button gets (298 − 80) / 2 = 109 besides its name: 141 and 157.
  // The last one is alone and takes 298 / 2 = 149. For {20, 1} at 320 the split would be (243 −
  // 336) / 2 = −46.5, and the short name would end at −30.5.
  const Case cases[] = {
      // 320: the row is 243 wide; (243 − 16·4) / 2 = 89.5 beside each pair of two-unit names.
      {320, {2, 2, 3}, {121.5, 121.5, 121.5}},
      {375, {2, 3, 2}, {(298 - 80) / 2.0 + 32, (298 - 80) / 2.0 + 48, 149}},
      {375, {1, 5}, {(298 - 96) / 2.0 + 16, (298 - 96) / 2.0 + 80}},
      // A name far longer than its partner would leave the partner no width: halves.
      {320, {20, 1}, {121.5, 121.5}},
      {375, {}, {}},
  };
  for (const Case& c : cases) {
    const auto widths = QVUserCtiesLayout::buttonWidths(c.width, c.lengths);
    ASSERT_EQ(widths.size(), c.widths.size());
    for (std::size_t j = 0; j < widths.size(); ++j) {
      EXPECT_DOUBLE_EQ(widths[j], c.widths[j]) << c.width << " #" << j;
      EXPECT_GT(widths[j], 0);
    }
    // Only full pairs must fill the row, so an odd last button is passed over. Writing j + 1 <
    // size() also holds for no buttons, where size() − 1 would wrap around.
    for (std::size_t j = 0; j + 1 < widths.size(); j += 2)
      EXPECT_DOUBLE_EQ(widths[j] + widths[j + 1], c.width - 77);
  }
  // The last argument is the top of the first row. The first button spans 25 to 166, the second
  // 184 to 341, and the third starts at 100 + 56 = 156.
  const auto frames = QVUserCtiesLayout::buttonFrames(375, {2, 3, 2}, 100);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].left(), 25);
  EXPECT_DOUBLE_EQ(frames[1].right(), 375 - 34);
  EXPECT_DOUBLE_EQ(frames[1].left(), frames[0].right() + 18);
  EXPECT_EQ(frames[2].topLeft(), QPointF(25, 156)) << "the next row 56 below";
}

class VarietiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.signIn());
    boost::json::array list;
    // Two entries share a name under different ids, so one variety of the user can turn on two
    // buttons.
    const std::pair<int, const char*> varieties[] = {
        {1, "外汇"}, {2, "外汇"}, {3, "原油"}, {4, "股指"}, {5, "美股"}};
    for (const auto& [id, name] : varieties)
      list.push_back({{"id", id}, {"name", name}});
    app.server.script("GET", "/api/v2/user_cties",
                      broker::Answer::json(200, boost::json::object{{"user_cties", list}}));
  }
  // Gives the selected states in button order, to be compared with a whole expected row at once.
  std::vector<bool> on() const {
    std::vector<bool> states;
    for (const auto& button : editor->buttons())
      states.push_back(button->isSelected());
    return states;
  }

  ProfileApp app;
  std::shared_ptr<QVUserCtiesViewController> editor;
};

// The record's third variety is not in the served list and so turns on no button, while the first
// matches two.
TEST_F(VarietiesTest, TheUsersVarietiesAreOnByNameInTwoColumns) {
  editor = pushEditor<QVUserCtiesViewController>(
      app, demoRecord(std::nullopt, {"外汇", "原油", "期货"}));
  ASSERT_TRUE(app.driver.find(QStringLiteral("选择你感兴趣的投资产品,可以多选")));
  // The list is asked for without the access token although the user is signed in.
  EXPECT_FALSE(app.received("/api/v2/user_cties").front().header("X-Access-Token"));
  ASSERT_EQ(editor->buttons().size(), 5u);
  EXPECT_EQ(on(), (std::vector<bool>{true, true, true, false, false})) << "both named 外汇";
  const auto& buttons = editor->buttons();
  EXPECT_EQ(buttons[0]->backgroundColor(), QColor(0xec, 0x36, 0x27));
  EXPECT_EQ(buttons[0]->currentTitleColor(), QColor(Qt::white));
  EXPECT_EQ(buttons[4]->frame().width(), (375 - 77) / 2.0) << "the odd last";
  EXPECT_EQ(buttons[4]->frame().left(), 25);
  // Five buttons make rows of 2, 2 and 1, so the last stands two row steps below the first.
  EXPECT_EQ(buttons[4]->frame().top() - buttons[0]->frame().top(), 2 * 56);
  EXPECT_EQ(buttons[2]->tag(), 3);

  // A button turns as the finger goes down.
  auto& application = ui::Application::shared();
  const QPointF middle = ui::TestDriver::screenCenter(*buttons[3]);
  // Touches are sent one phase at a time, because a whole tap could not show that the state
  // changes on Began and that Ended does not turn it back.
  application.sendTouches({{31, ui::TouchPhase::Began, middle}});
  EXPECT_TRUE(buttons[3]->isSelected());
  application.sendTouches({{31, ui::TouchPhase::Ended, middle}});
  EXPECT_TRUE(buttons[3]->isSelected());

  editor->finish();
  app.settle();
  const auto saves = app.received("/api/v2/users", "PUT");
  ASSERT_EQ(saves.size(), 1u);
  std::vector<std::string> ids;
  // The key is repeated for each chosen variety, so the values are gathered from the whole form.
  // They are the ids of the served list, not the id 1 that each variety in the record carries.
  for (const auto& [key, id] : saves.front().form)
    if (key == "user_cty_ids[]") ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<std::string>{"1", "2", "3", "4"})) << "in button order";
}

TEST_F(VarietiesTest, NoneChosenIsRefusedAndAFailedSaveKeepsTheChoice) {
  editor = pushEditor<QVUserCtiesViewController>(app, demoRecord(std::nullopt, {"原油"}));
  // The user's only variety sits at index 2, so this one tap leaves nothing chosen.
  ASSERT_TRUE(app.tap(editor->buttons()[2]));
  EXPECT_EQ(on(), (std::vector<bool>(5, false)));
  EXPECT_EQ(editor->buttons()[2]->backgroundColor(), QColor(0xf5, 0xf5, 0xf5));
  editor->finish();
  app.settle();
  EXPECT_EQ(app.hud.back(), std::make_pair(QVHUD::Kind::Error, QStringLiteral("至少选择一个哦!")));
  EXPECT_TRUE(app.received("/api/v2/users", "PUT").empty());

  ASSERT_TRUE(app.tap(editor->buttons()[4]));
  // The address changes only after the list has loaded; from here the save finds no server, which
  // gives the network message and not one scripted by the server.
  net::HttpClient::shared().setBaseUrl(QUrl(apptest::closedLoopbackAddress()));
  editor->finish();
  app.settle();
  EXPECT_EQ(app.hud.back(),
            std::make_pair(QVHUD::Kind::Error, QStringLiteral("亲,您的网络不给力哦")));
  EXPECT_EQ(app.navigation->topViewController(), editor);
  EXPECT_EQ(on(), (std::vector<bool>{false, false, false, false, true}));
}

// Does without the VarietiesTest fixture, whose SetUp() scripts a list that loads.
TEST(VarietiesListTest, AFailedListLeavesTheHintAloneAndNothingToSave) {
  ProfileApp app;
  ASSERT_TRUE(app.signIn());
  app.server.script("GET", "/api/v2/user_cties", broker::Answer::error(500, "down"));
  const auto editor =
      pushEditor<QVUserCtiesViewController>(app, demoRecord(std::nullopt, {"原油"}));
  EXPECT_TRUE(editor->buttons().empty());
  editor->finish();
  // Read without settling: the refusal is raised within finish() itself, before any request.
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), QStringLiteral("至少选择一个哦!"));
}

}  // namespace
