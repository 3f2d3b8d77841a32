/*
 * Drives the chat screen as a user would, against a scripted server, and checks the requests sent,
 * the HUD messages, the rows and the layout. The fixture signs in first; open() then gives the
 * screen its partner, shows it and waits until the first load has landed. Most helpers work on
 * chat, so a test that skips open() has to assign chat before using them. Answers other than the
 * server's default ones are scripted before the action that asks for them.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

#include "app/api/QVMessage.h"
#include "app/api/QVUser.h"
#include "app/base/MainNavigationController.h"
#include "app/messages/QVChatCell.h"
#include "app/messages/QVChatViewController.h"
#include "app/session/QVLogin.h"
#include "app/signin/QVSignInFlow.h"
#include "messages_test_support.h"
#include "platform/net/http_client.h"
#include "platform/runtime/device.h"
#include "platform/runtime/settings.h"
#include "platform/services/analytics.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/keyboard.h"

namespace {

using messagestest::MessagesApp;

// The request checks spell this id out as the string "10002", so both have to change together.
constexpr long long kGoldenBull = 10002;
const std::string kConversation = "/api/v2/messages/conversation";
const std::string kSend = "/api/v2/messages";

// Passing std::nullopt gives a partner without an id, for the test that expects no requests. The
// name is what the title check compares with.
std::shared_ptr<QVUser> partner(std::optional<qint64> id = kGoldenBull) {
  auto user = std::make_shared<QVUser>();
  user->id = id;
  user->name = QStringLiteral("金牛先生");
  return user;
}

// Signing in happens in the constructor, so each test body starts with a token for its requests.
// The screen size is a parameter because a derived fixture needs another one before app is built.
class ChatTest : public ::testing::Test {
 protected:
  explicit ChatTest(QSizeF screen = apptest::kPhoneScreen) : app(screen) { app.signIn(); }

  // The partner is set before the screen is shown, because the load that follows asks for that
  // partner's id.
  void open(std::shared_ptr<QVUser> user = partner()) {
    auto screen = ui::ViewController::create<QVChatViewController>();
    screen->setUser(std::move(user));
    chat = app.show(screen);
    app.settle();
  }
  int rows() { return chat->tableView()->numberOfRowsInSection(0); }
  // Focuses the input and types `text`.
  void type(const QString& text) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the test body runs
    // on with the failure recorded.
    if (!chat->textView()->isFirstResponder()) ASSERT_TRUE(app.driver.tap(*chat->textView()));
    ASSERT_TRUE(app.driver.type(text));
  }
  // Pastes `text` into the focused input, line breaks and all.
  void paste(const QString& text) {
    if (!chat->textView()->isFirstResponder()) ASSERT_TRUE(app.driver.tap(*chat->textView()));
    QGuiApplication::clipboard()->setText(text);
    // The paste goes in as Ctrl+V through the input's key handling. Typing the same text would
    // turn its line breaks into Returns, and a Return sends.
    ASSERT_TRUE(chat->textView()->handleKey(Qt::Key_V, Qt::ControlModifier));
    app.driver.runUntilIdle();
  }
  // Sends by pressing Return and then waits for the answer and the reload that follows a success.
  // A test that looks at the state while the request is out has to press Return itself.
  void send() {
    if (!chat->textView()->isFirstResponder()) ASSERT_TRUE(app.driver.tap(*chat->textView()));
    ASSERT_TRUE(app.driver.pressReturn());
    app.settle();
  }
  // Whether the newest message's row ends in view, near the bottom of the list.
  bool newestInView() {
    const auto table = chat->tableView();
    // With no rows the index would be -1, so this needs a conversation with at least one message.
    const QRectF last = table->rectForRowAtIndexPath(ui::IndexPath{0, rows() - 1});
    const double bottom = table->contentOffset().y() + table->bounds().height();
    // The row must start above the visible bottom, end at most 0.5 below it to allow for rounding,
    // and leave a gap under 12. With the bottom at 500, a row ending at 495 passes and one ending
    // at 485 fails, its gap being 15.
    return last.top() < bottom && last.bottom() <= bottom + 0.5 && bottom - last.bottom() < 12;
  }
  std::size_t sends() { return app.received(kSend, "POST").size(); }
  QString lastShownContent() {
    // back() needs a non-empty array. A message without content reads as an empty string.
    const auto& last = chat->messageArr().back();
    return last->content.value_or(QString());
  }

  // Declared before chat, so it is built first and destroyed last, after the fixture has let go of
  // the screen.
  MessagesApp app;
  std::shared_ptr<QVChatViewController> chat;
};

TEST_F(ChatTest, TheConversationLoadsNewestAtTheBottomAndScrolledToIt) {
  open();
  EXPECT_EQ(chat->title(), QStringLiteral("金牛先生"));
  const auto asked = app.received(kConversation);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].queryValue("id"), "10002");
  EXPECT_EQ(asked[0].header("X-Access-Token"), app.token());
  // The server's default conversation has 30 messages. Other tests rely on this number to tell
  // that answer from a scripted one.
  ASSERT_EQ(rows(), 30);
  // The array runs from oldest to newest, so the front is the first message ever shown and the
  // back is the row at the bottom.
  EXPECT_EQ(chat->messageArr().front()->content, QStringLiteral("你好，黄金这波怎么看？"));
  EXPECT_EQ(lastShownContent(), QStringLiteral("对了，周五有美联储议息会议，记得控制仓位。"));
  EXPECT_TRUE(newestInView());
  EXPECT_TRUE(svc::Analytics::shared().recordedScreenViews().contains(QStringLiteral("私信界面")));
  EXPECT_FALSE(chat->navigationItem()->leftBarButtonItem()) << "pushed: no close item";
  app.driver.saveSnapshot(QStringLiteral("messages_chat_bubbles"));
}

TEST_F(ChatTest, AnEmptyConversationShowsNothingAndKeepsTheInput) {
  app.server.script("GET", kConversation, messagestest::listAnswer("messages", {}));
  open();
  EXPECT_EQ(rows(), 0);
  EXPECT_DOUBLE_EQ(chat->textView()->frame().height(), QVChatViewController::kInputHeight);
  EXPECT_DOUBLE_EQ(chat->bottomView()->frame().height(), QVChatViewController::kBarHeight);
  // With the keyboard away the bar reaches 2 below the view's edge; with it up, the bar ends
  // exactly at the keyboard's top.
  EXPECT_DOUBLE_EQ(chat->bottomView()->frame().bottom(), chat->view()->bounds().bottom() + 2);
  app.driver.saveSnapshot(QStringLiteral("messages_chat_empty"));
}

TEST_F(ChatTest, ReturnSendsTheTextAsTypedAndTheConversationLoadsAgain) {
  open();
  type(QStringLiteral("你好"));
  // Return is pressed without send(), so the progress text is checked before settle() lets the
  // answer come in.
  ASSERT_TRUE(app.driver.pressReturn());
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Progress), QStringLiteral("正在发送..."));
  app.settle();
  ASSERT_EQ(sends(), 1u);
  const auto sent = app.received(kSend, "POST")[0];
  EXPECT_EQ(sent.formValue("receiver_id"), "10002");
  EXPECT_EQ(sent.formValue("content"), "你好");
  EXPECT_EQ(sent.header("X-Access-Token"), app.token());
  // One request comes from open(), the second from the reload after the accepted send.
  EXPECT_EQ(app.received(kConversation).size(), 2u) << "loaded again";
  EXPECT_TRUE(chat->textView()->text().isEmpty());
  EXPECT_EQ(lastShownContent(), QStringLiteral("你好"));
  EXPECT_TRUE(newestInView());
}

TEST_F(ChatTest, BlankTextAndEmojiAreRefusedAndTheTextStays) {
  open();
  struct Case {
    const char* what;
    QString text;
    const char* error;
  };
  // The faces and the flag are surrogate pairs in UTF-16, but the keycap mark U+20E3 and the sun
  // U+2600 are single units. A check that looked for surrogates alone would let those two through.
  const Case cases[] = {
      {"spaces and line breaks", QStringLiteral("   \n  \n "), "发送内容不能为空"},
      {"an emoji first", QStringLiteral("😀你好"), "暂不支持Emoji表情"},
      {"an emoji inside", QStringLiteral("你😀好"), "暂不支持Emoji表情"},
      {"an emoji last", QStringLiteral("你好😀"), "暂不支持Emoji表情"},
      {"a keycap", QStringLiteral("按1\u20E3"), "暂不支持Emoji表情"},
      {"a flag", QStringLiteral("中国🇨🇳"), "暂不支持Emoji表情"},
      {"the sun", QStringLiteral("晴\u2600"), "暂不支持Emoji表情"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    chat->textView()->setText(c.text);
    // Several cases expect the same error text, so the HUD record is cleared to keep an earlier
    // case from satisfying a later one.
    app.hud.clear();
    send();
    EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), QString::fromUtf8(c.error));
    EXPECT_EQ(chat->textView()->text(), c.text) << "nothing lost";
  }
  EXPECT_EQ(sends(), 0u);
}

TEST_F(ChatTest, TheTextGoesOutUntrimmedAndPastedLineBreaksStay) {
  open();
  paste(QStringLiteral("a\nb"));
  EXPECT_EQ(chat->textView()->text(), QStringLiteral("a\nb")) << "a paste is not a Return";
  EXPECT_EQ(sends(), 0u);
  chat->textView()->setText(QString());
  type(QStringLiteral(" 你好 "));
  send();
  ASSERT_EQ(sends(), 1u);
  EXPECT_EQ(app.received(kSend, "POST")[0].formValue("content"), " 你好 ");

  // The accepted send has emptied the input, so the pasted text is the whole content. All 5000
  // characters have to arrive, which means neither the input nor the request may cut them.
  const QString longText = QString(5000, QChar(u'长'));
  paste(longText);
  send();
  ASSERT_EQ(sends(), 2u);
  EXPECT_EQ(app.received(kSend, "POST")[1].formValue("content"), longText.toStdString());
}

// The input method takes the Return that ends its composition and hands over the composed
// text, as the desktop's input method events do: that sends nothing; the next Return does.
TEST_F(ChatTest, AReturnThatEndsACompositionSendsNothing) {
  open();
  ASSERT_TRUE(app.driver.tap(*chat->textView()));
  // Plays a composition: "nihao" is the marked text, and the composed text has to replace it
  // instead of following it.
  chat->textView()->setMarkedText(QStringLiteral("nihao"));
  chat->textView()->unmarkText();
  chat->textView()->insertText(QStringLiteral("你好"));
  app.settle();
  EXPECT_EQ(chat->textView()->text(), QStringLiteral("你好"));
  EXPECT_EQ(sends(), 0u);
  send();
  EXPECT_EQ(sends(), 1u);
}

// Mended: "正在发送..." showed as a success before the request, so a send without an answer or
// with an unlisted status looked sent.
TEST_F(ChatTest, AFailedSendSaysWhyAndKeepsTheText) {
  open();
  struct Case {
    int status;
    const char* error;  // the answer's "error"
    const char* shown;
  };
  // The 409 row expects the server's own "error" text, while the other rows expect a fixed text
  // for their status whatever the server said. The 401 row stays last because it ends the sign-in,
  // which the check after the loop relies on.
  const Case cases[] = {
      {422, "content required", "验证错误"},
      {400, "bad", "参数错误"},
      {403, "no", "访问被禁止"},
      {404, "no receiver", "站内信不存在"},
      {500, "down", "服务器错误"},
      {409, "重复发送", "重复发送"},
      // The service ended the sign-in: the session's own word is the last one shown.
      {401, "登录已失效", "登录失效"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    app.hud.clear();
    app.server.script("POST", kSend, broker::Answer::error(c.status, c.error));
    // Set anew for each case, so a case that lost the text does not make the next one fail as
    // blank.
    chat->textView()->setText(QStringLiteral("你好"));
    send();
    EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), QString::fromUtf8(c.shown));
    EXPECT_EQ(chat->textView()->text(), QStringLiteral("你好"));
  }
  EXPECT_FALSE(QVLogin::isLoginState());
  // A 200 is no success for a send: nothing is said and the text stays.
  app.hud.clear();
  app.server.script("POST", kSend, broker::Answer::json(200, {{"message", {{"id", 1}}}}));
  send();
  // Dismiss as the last entry shows that neither a success nor an error text followed the
  // progress.
  EXPECT_EQ(app.hud.back().first, QVHUD::Kind::Dismiss) << "the progress goes";
  EXPECT_EQ(chat->textView()->text(), QStringLiteral("你好"));

  // No answer at all.
  net::HttpClient::shared().setBaseUrl(QUrl(apptest::closedLoopbackAddress()));
  app.hud.clear();
  send();
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), QVSignInFlow::kNoAnswerText);
  EXPECT_EQ(chat->textView()->text(), QStringLiteral("你好"));
}

TEST_F(ChatTest, WhileASendIsOutReturnSendsNothingMore) {
  open();
  // The answer is held back for half a second so that the second Return falls while the first send
  // is still out. settle() comes only after both presses, since waiting in between would let the
  // first one finish.
  app.server.script("POST", kSend,
                    broker::Answer::json(201, {{"message", {{"id", 1}}}}).after(0.5));
  type(QStringLiteral("一次"));
  ASSERT_TRUE(app.driver.pressReturn());
  ASSERT_TRUE(app.driver.pressReturn());
  app.settle();
  EXPECT_EQ(sends(), 1u);
}

TEST_F(ChatTest, LoadFailuresShowTheirStatusTextAndKeepTheMessages) {
  open();
  ASSERT_EQ(rows(), 30);
  struct Case {
    int status;
    const char* text;
  };
  // These texts belong to loading a conversation: 404 reads differently here than after a failed
  // send. 401 comes last because it ends the sign-in.
  for (const Case& c :
       {Case{403, "访问被禁止"}, Case{404, "会话列表不存在"}, Case{406, "数据格式不正确"},
        Case{410, "会话列表已被删除"}, Case{500, "服务器错误"}, Case{401, "登录失效"}}) {
    SCOPED_TRACE(c.status);
    app.hud.clear();
    app.server.script("GET", kConversation, broker::Answer::error(c.status, "no"));
    // Loads again on the open screen instead of opening a new one, so the 30 messages already
    // there can be seen to survive each failure.
    chat->getMessageListData();
    app.settle();
    EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), QString::fromUtf8(c.text));
    EXPECT_EQ(rows(), 30);
  }
}

// Mended: of two overlapping loads the older answer could land last.
TEST_F(ChatTest, OnlyTheNewestLoadApplies) {
  // The first load gets a single old message after one second. open() is not used here, because
  // its settle() would wait for that answer before the second load starts.
  app.server.script(
      "GET", kConversation,
      messagestest::listAnswer("messages", {{{"id", 1}, {"content", "旧"}}}).after(1));
  auto screen = ui::ViewController::create<QVChatViewController>();
  screen->setUser(partner());
  chat = app.show(screen);
  // Without a script the second load gets the default conversation, so 30 rows mean the newer
  // answer won and 1 row means the older one did.
  app.server.clearScripts();
  chat->getMessageListData();
  ASSERT_TRUE(app.waitFor([&] { return app.received(kConversation).size() == 2; }));
  // The condition is never true, so the event loop runs for the full 1.3 seconds. That is longer
  // than the one-second delay, which gives the older answer time to arrive and be ignored.
  rt::runUntil([] { return false; }, 1.3);
  app.settle();
  EXPECT_EQ(rows(), 30);
}

TEST_F(ChatTest, APartnerWithoutAnIdGetsNoRequest) {
  open(partner(std::nullopt));
  // Real text is typed so that the send is held back by the missing id and not by the check for
  // blank text.
  type(QStringLiteral("你好"));
  send();
  EXPECT_TRUE(app.received(kConversation).empty());
  EXPECT_EQ(sends(), 0u);
}

TEST_F(ChatTest, BubblesFitTheirText) {
  struct Case {
    QSizeF text;
    QSizeF bubble;
    QSizeF label;
    bool centred;
  };
  // From 40 x 36 up, the bubble is the text plus 20 by 10 and the label is the text plus 2 by 10:
  // 200 x 60 gives 220 x 70 and 202 x 70. Below both limits the bubble keeps 60 x 46 around a
  // centred 40 x 36 label. The second and third rows sit on either side of that border, where the
  // bubble is equal and only the label changes.
  const Case cases[] = {
      {{25, 18}, {60, 46}, {40, 36}, true},
      {{39.9, 35.9}, {60, 46}, {40, 36}, true},
      {{40, 36}, {60, 46}, {42, 46}, false},
      {{200, 60}, {220, 70}, {202, 70}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text.width() << " x " << c.text.height());
    const auto bubble = QVChatCell::bubbleForTextSize(c.text);
    EXPECT_EQ(bubble.bubble, c.bubble);
    EXPECT_EQ(bubble.label, c.label);
    EXPECT_EQ(bubble.centred, c.centred);
  }
}

TEST_F(ChatTest, TheUsersOwnMessagesAreOnTheRightAndThePartnersOnTheLeft) {
  // The answer lists the newest message first and the table shows the oldest first, so ids 2, 1
  // and 0 end up in rows 2, 1 and 0. The last entry has neither content nor sender and must still
  // give a row.
  app.server.script(
      "GET", kConversation,
      messagestest::listAnswer("messages",
                               {{{"id", 2}, {"content", "好"}, {"sender", {{"id", app.userId()}}}},
                                {{"id", 1}, {"content", "你好"}, {"sender", {{"id", kGoldenBull}}}},
                                {{"id", 0}}}));
  open();
  ASSERT_EQ(rows(), 3);
  const double width = rt::Device::current().screenSize().width();
  const auto empty = app.cellAt<QVChatCell>(*chat->tableView(), 0);
  EXPECT_TRUE(empty->contentLabel()->text().isEmpty()) << "a message without its keys";
  const auto theirs = app.cellAt<QVChatCell>(*chat->tableView(), 1);
  // Frames are read next, so the layout has to be brought up to date first.
  theirs->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(theirs->headImageView()->frame().left(), 10);
  EXPECT_DOUBLE_EQ(theirs->backImageView()->frame().left(), 55);
  EXPECT_EQ(theirs->backImageView()->image().name(), QStringLiteral("qvchat_nome"));
  EXPECT_FALSE(chat->messageArr()[1]->sender->isSelf);
  const auto mine = app.cellAt<QVChatCell>(*chat->tableView(), 2);
  mine->layoutIfNeeded();
  // The right side mirrors the left: the head image is 10 from the screen's edge and the bubble
  // 55.
  EXPECT_DOUBLE_EQ(mine->headImageView()->frame().right(), width - 10);
  EXPECT_DOUBLE_EQ(mine->backImageView()->frame().right(), width - 55);
  EXPECT_EQ(mine->backImageView()->image().name(), QStringLiteral("qvchat_me"));
  EXPECT_TRUE(chat->messageArr()[2]->sender->isSelf);
  EXPECT_EQ(mine->backImageView()->frame().size(), QSizeF(60, 46)) << "one character";
  // The table's row height has to match the cell's own calculation, or bubbles would overlap or
  // leave gaps.
  EXPECT_DOUBLE_EQ(chat->tableView()->rectForRowAtIndexPath(ui::IndexPath{0, 2}).height(),
                   QVChatCell::heightForContent(QStringLiteral("好")));
}

TEST_F(ChatTest, TheInputGrowsWithTheKeyboardUpToItsCap) {
  open();
  ASSERT_TRUE(app.driver.tap(*chat->textView()));
  // The bar moves with the keyboard, so its frame is compared only after the transition has ended.
  app.letTransitionsEnd();
  ASSERT_TRUE(chat->isShow());
  const double keyboard = ui::Keyboard::shared().height();
  EXPECT_DOUBLE_EQ(chat->bottomView()->frame().bottom(),
                   chat->view()->bounds().bottom() - keyboard);

  double lastHeight = chat->textView()->frame().height();
  for (int line = 1; line <= 12; ++line) {
    // Each pasted line but the last ends in a line break, so the text grows to 12 lines without
    // sending anything.
    paste(QStringLiteral("第%1行").arg(line) + (line < 12 ? QStringLiteral("\n") : QString()));
    chat->view()->layoutIfNeeded();
    const double height = chat->textView()->frame().height();
    EXPECT_LE(height, QVChatViewController::kMaxInputHeight);
    EXPECT_GE(height, lastHeight);
    // The bar keeps 12 more than the input's height at every step, not just at the start and at
    // the cap.
    EXPECT_DOUBLE_EQ(chat->bottomView()->frame().height(), height + 12);
    lastHeight = height;
  }
  // The text is by now taller than the cap, which shows that the limit in the loop was really
  // reached.
  EXPECT_GT(chat->textView()->contentSize().height(), QVChatViewController::kMaxInputHeight);
  EXPECT_GT(lastHeight, 120) << "it grew";
  EXPECT_DOUBLE_EQ(chat->tableView()->frame().bottom(), chat->bottomView()->frame().top())
      << "the list ends at the bar";
  app.driver.saveSnapshot(QStringLiteral("messages_chat_keyboard"));

  // A tap on the conversation puts the keyboard away.
  app.driver.tap(QPointF(187, 150));
  app.letTransitionsEnd();
  EXPECT_FALSE(chat->isShow());
  EXPECT_FALSE(chat->textView()->isFirstResponder());
  EXPECT_DOUBLE_EQ(chat->bottomView()->frame().bottom(), chat->view()->bounds().bottom() + 2);
}

TEST_F(ChatTest, PresentedForAPushItClosesWithItsOwnItem) {
  auto screen = ui::ViewController::create<QVChatViewController>();
  screen->setUser(partner());
  // As the root of its own stack the chat has no screen to go back to. With this flag it carries a
  // close item on the left, which the pushed chat does not have.
  screen->setIsPresent(true);
  const auto root = app.show(ui::ViewController::create<ui::ViewController>());
  // In the app's own stack, as the tab bar presents it for a push.
  auto stack = ui::ViewController::create<MainNavigationController>(screen);
  root->presentViewController(stack, false);
  app.settle();
  chat = screen;
  app.letTransitionsEnd();
  const auto close = chat->navigationItem()->leftBarButtonItem();
  ASSERT_TRUE(close);
  app.driver.saveSnapshot(QStringLiteral("messages_chat_presented"));
  ASSERT_TRUE(app.driver.tap(*close->customView()));
  app.letTransitionsEnd();
  EXPECT_FALSE(root->presentedViewController());
}

// Repeats the fixture on the small screen, where the keyboard leaves less room for the list.
class SmallChatTest : public ChatTest {
 protected:
  SmallChatTest() : ChatTest(apptest::kSmallScreen) {}
};

TEST_F(SmallChatTest, TheKeyboardLeavesTheNewestMessageInView) {
  open();
  // Typing focuses the input and raises the keyboard, so the list has to follow for the newest row
  // to stay in view.
  type(QStringLiteral("小屏幕"));
  app.letTransitionsEnd();
  EXPECT_TRUE(newestInView());
  app.driver.saveSnapshot(QStringLiteral("messages_chat_keyboard_small"));
}

}  // namespace
