/*
 * Loads pages from a broker server into a WebView inside a real window and checks what its
 * delegate hears, what the page shows and which requests reach the server. The delegate writes
 * each callback as a line of text, and the fixture treats a last line of "finish" or "fail" as the
 * end of a load, so the list has to be cleared before a new load is awaited. Taps and snapshots go
 * through the test driver in window coordinates, where the web view starts at y = 64. Application
 * state, cookies and the image memory cache are shared by the process, so the fixture resets them
 * before a test uses them.
 */
#include "platform/ui/web/web_view.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>
#include <cstdio>

#include "platform/net/cookie_store.h"
#include "platform/net/image_loader.h"
#include "platform/runtime/event_loop.h"
#include "platform/ui/containers/scroll_view.h"
#include "platform/ui/testing/application_test_api.h"
#include "platform/ui/testing/test_driver.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/window.h"
#include "tests/platform/ui_web/web_test_support.h"

namespace {

using ui::WebNavigationType;
using ui::WebView;
using webtest::at;
using webtest::htmlAnswer;
using webtest::requestsFor;

// Every callback of the delegate, in order: "start", "finish", "fail <domain> <code>",
// "ask <path> <type>".
class RecordingDelegate : public ui::WebViewDelegate {
 public:
  // The names are picked by the enum's numeric value, so their order must match WebNavigationType.
  // Just the path of the address is kept, which leaves the server's changing port out of the
  // expected strings; for "tel:4008888888" the path is the number itself.
  bool webViewShouldStartLoad(WebView&, const QUrl& url, WebNavigationType type) override {
    const char* kinds[] = {"link", "reload", "other"};
    events << QStringLiteral("ask %1 %2").arg(url.path(), kinds[static_cast<int>(type)]);
    return !refuse;
  }
  void webViewDidStartLoad(WebView&) override { events << "start"; }
  void webViewDidFinishLoad(WebView&) override { events << "finish"; }
  void webViewDidFailLoad(WebView&, const net::Error& error) override {
    events << QStringLiteral("fail %1 %2").arg(error.domain).arg(error.code);
  }
  // Looks at the last event alone, so a "finish" left from an earlier load would count as the end
  // of the next one. A refused navigation records just its "ask" and never counts as ended.
  bool ended() const {
    return !events.isEmpty() && (events.last() == "finish" || events.last().startsWith("fail"));
  }

  QStringList events;
  // The answer to every later "ask" until it is changed; callbacks are recorded either way.
  bool refuse = false;
};

const char kAgreementCss[] = R"css(
body { margin: 0; padding: 12px 15px; color: #333333; font-size: 15px; }
h1 { font-size: 20px; color: #ec3627; text-align: center; margin: 8px 0 12px; }
h2 { font-size: 16px; margin: 16px 0 6px; border-bottom: 1px solid #dddddd; padding-bottom: 4px; }
p { margin: 6px 0; line-height: 1.6; }
.note { background-color: #f5f5f5; padding: 8px; border-radius: 4px; }
)css";

// The script tries to change both the title and the body, so running it would show in either. The
// style sheet and the logo have root-relative addresses and are requested from the server that
// sent the page.
const char kAgreementPage[] = R"html(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>阔维用户使用协议</title>
<link rel="stylesheet" href="/agreement.css">
<script>document.title = "changed by a script"; document.write("SCRIPT RAN");</script>
</head><body>
<h1>阔维用户使用协议</h1>
<p><img src="/logo.png" width="40" height="40"> 欢迎使用阔维实盘。在使用本服务前，请您仔细阅读本协议的全部条款。
By using the service you agree to these terms.</p>
<h2>一、账户注册</h2>
<p>用户应提供真实、准确、完整的个人资料，并及时更新。</p>
<ul>
  <li>每位用户只能注册一个账户；</li>
  <li>账户密码由用户自行保管；</li>
  <li>发现账户被盗用时请立即联系客服。</li>
</ul>
<h2>二、风险提示</h2>
<p class="note">外汇、贵金属及差价合约交易具有较高风险，可能导致全部本金损失。</p>
<ol><li>交易前请充分了解产品规则；</li><li>请合理控制仓位。</li></ol>
<p>更多说明见 <a href="/live_help">国外券商帮助文档</a>。</p>
</body></html>)html";

// Puts a web view of 375 × 603 below a 64-point strip, filling the 667-point window to its bottom
// edge. The delegate is created by its member initializer, so it exists when the constructor body
// hands it over.
class WebViewTest : public ::testing::Test {
 protected:
  WebViewTest() {
    ui::ApplicationTestApi::reset();
    window = ui::Window::create(QRectF(0, 0, 375, 667));
    window->setBackgroundColor(Qt::white);
    web = ui::View::create<WebView>(QRectF(0, 64, 375, 603));
    web->setDelegate(delegate);
    window->addSubview(web);
    window->makeKeyAndVisible();
    net::CookieStore::shared().deleteAllCookies();
    net::ImageLoader::shared().clearMemory();
  }
  // A destructor's body runs before the members are destroyed, so the application is reset while
  // the window and the web view still exist.
  ~WebViewTest() override { ui::ApplicationTestApi::reset(); }

  // Waits up to 20 s of real time for the last callback, then lets the driver finish pending work,
  // so that layout and titles can be checked at once. The caller must have cleared the events
  // before starting the load.
  void waitForEnd() {
    EXPECT_TRUE(rt::runUntil([&] { return delegate->ended(); }, 20)) << "the load never ended";
    driver.runUntilIdle();
  }
  void load(const std::string& path) {
    // Cleared before the request, not after it, because the "ask" entry can be recorded inside
    // loadRequest.
    delegate->events.clear();
    web->loadRequest(at(server, path));
    waitForEnd();
  }

  broker::Server server;
  ui::TestDriver driver;
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<WebView> web;
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(WebViewTest, ShowsAPageWithItsStyleSheetAndImagesAndRunsNoScript) {
  server.script("GET", "/live_useragreement", htmlAnswer(kAgreementPage));
  server.script("GET", "/agreement.css", broker::Answer::raw(200, kAgreementCss, "text/css"));
  server.script("GET", "/logo.png", webtest::pngAnswer(QColor(0xec, 0x36, 0x27), QSize(40, 40)));

  load("/live_useragreement");
  // The exact list also shows that the style sheet and the image are fetched without asking the
  // delegate or reporting loads of their own.
  EXPECT_EQ(delegate->events, QStringList({"ask /live_useragreement other", "start", "finish"}));
  EXPECT_FALSE(web->isLoading());
  EXPECT_EQ(web->title(), "阔维用户使用协议");
  EXPECT_EQ(web->url(), at(server, "/live_useragreement"));
  EXPECT_EQ(requestsFor(server, "/agreement.css"), 1);
  EXPECT_EQ(requestsFor(server, "/logo.png"), 1);
  EXPECT_GT(web->contentHeight(), 400);
  EXPECT_EQ(web->scrollView().contentSize().height(), web->contentHeight());
  const QString path = driver.saveSnapshot("web_view_agreement");
  EXPECT_FALSE(path.isEmpty());

  // The style sheet really applies: the heading is the sheet's red.
  const QImage picture = driver.snapshot(1);
  bool red = false;
  for (int y = 64; y < 140 && !red; ++y) {
    for (int x = 0; x < 375 && !red; ++x)
      red = picture.pixelColor(x, y) == QColor(0xec, 0x36, 0x27);
  }
  EXPECT_TRUE(red);

  // Without the script the page is laid out the same: the script showed nothing and ran
  // nothing.
  const double height = web->contentHeight();
  QString withoutScript = QString::fromUtf8(kAgreementPage);
  // A dot does not match a line break by default in QRegularExpression; the pattern works because
  // the whole script element stands on one line of the page.
  withoutScript.remove(QRegularExpression("<script>.*</script>"));
  delegate->events.clear();
  web->loadHTMLString(withoutScript, at(server, "/live_useragreement"));
  waitForEnd();
  // No "ask" comes first: a page handed over as a string is not put to the delegate for
  // permission, unlike one loaded by request.
  EXPECT_EQ(delegate->events, QStringList({"start", "finish"}));
  EXPECT_EQ(web->contentHeight(), height);
  EXPECT_EQ(web->title(), "阔维用户使用协议");
}

TEST_F(WebViewTest, ANewPageRestsAtItsTopBelowTheInsets) {
  server.script("GET", "/live_useragreement", htmlAnswer(kAgreementPage));
  web->scrollView().setContentInset({64, 0, 0, 0});
  // Starts scrolled away from the top, so the new page has to move the offset. With a top inset of
  // 64 the resting position is 0 - 64 = -64, which puts the page's first line just under the
  // inset.
  web->scrollView().setContentOffset(QPointF(0, 120));
  load("/live_useragreement");
  EXPECT_EQ(web->scrollView().contentOffset(), QPointF(0, -64));
}

TEST_F(WebViewTest, AFailedLoadReportsFailureAndKeepsThePageShown) {
  server.script("GET", "/first", htmlAnswer("<title>First</title><p>shown</p>"));
  server.script("GET", "/missing", htmlAnswer("<p>not here</p>", 404));
  server.script("GET", "/broken", htmlAnswer("<p>oops</p>", 500));
  server.script("GET", "/report.pdf", broker::Answer::raw(200, "%PDF-1.4", "application/pdf"));
  server.script("GET", "/away", broker::Answer::empty(302).withHeader("Location", "ftp://x/y"));
  server.script("GET", "/moved", broker::Answer::empty(301).withHeader("Location", "/first"));
  // Gives the view a page with a known title first; every failing case below is checked against
  // it.
  load("/first");
  ASSERT_EQ(web->title(), "First");

  const struct {
    const char* path;
    const char* outcome;
  } cases[] = {
      {"/missing", "fail net.response 1"},
      {"/broken", "fail net.response 1"},
      {"/report.pdf", "fail net.response 2"},
      // Qt does not take a redirect to another scheme as one: the 302 itself fails.
      {"/away", "fail net.response 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    load(c.path);
    // mid(1) leaves out the "ask" entry, whose path differs from case to case. Each of these loads
    // does start before it fails, since the failure lies in the answer.
    EXPECT_EQ(delegate->events.mid(1), QStringList({"start", c.outcome}));
    EXPECT_EQ(web->title(), "First") << "the page shown before stays";
    EXPECT_FALSE(web->isLoading());
  }

  // A redirect within the web is followed.
  load("/moved");
  EXPECT_EQ(delegate->events.mid(1), QStringList({"start", "finish"}));
  // The view reports the address the redirect led to, not the one that was asked for.
  EXPECT_EQ(web->url(), at(server, "/first"));

  // A server that is gone: a connection failure.
  broker::Server gone;
  // The address is taken while the server still runs; after stop() nothing answers on it.
  const QUrl goneUrl = at(gone, "/page");
  gone.stop();
  delegate->events.clear();
  web->loadRequest(goneUrl);
  waitForEnd();
  // An ASSERT, because the next line reads the third entry. The order is ask, start, fail; of the
  // failure just the domain is compared, not the code.
  ASSERT_EQ(delegate->events.size(), 3);
  EXPECT_TRUE(delegate->events[2].startsWith("fail net.transport"));
}

TEST_F(WebViewTest, OnlyWebAddressesAreOpened) {
  for (const QString& address :
       {QStringLiteral("file:///etc/passwd"), QStringLiteral("javascript:alert(1)"),
        QStringLiteral("tel:4008888888"), QStringLiteral("about:blank"), QString()}) {
    SCOPED_TRACE(address.toStdString());
    delegate->events.clear();
    // The delegate agrees to each of these, so the refusal comes from the view itself.
    web->loadRequest(QUrl(address));
    EXPECT_TRUE(delegate->events.mid(1).isEmpty()) << "nothing is reported inside the call";
    waitForEnd();
    // No "start" is recorded: the address is turned down before any request is made, unlike the
    // failures that come from an answer.
    EXPECT_EQ(delegate->events.mid(1), QStringList({"fail net.request 10"}));
  }
  EXPECT_EQ(server.receivedCount(), 0u);
}

TEST_F(WebViewTest, LinksOpenInsideTheViewWhenTheDelegateAgrees) {
  // A printf format whose %s takes the link's target. The block is 120 high, and the page's body
  // has no margin, so it begins at the very top of the web view.
  const std::string link =
      R"(<a href="%s" style="display:block;height:120px;background-color:#ddeeff">link</a>)";
  const auto page = [&](const char* title, const char* href) {
    char body[512];
    std::snprintf(body, sizeof body, link.c_str(), href);
    return htmlAnswer(std::string("<title>") + title + "</title><body style=\"margin:0\">" + body +
                      "</body>");
  };
  server.script("GET", "/start", page("Start", "/second"));
  server.script("GET", "/second", page("Second", "tel:4008888888"));
  load("/start");
  // The middle of the link: the view begins at y = 64 and the link covers 64 to 184, so 64 + 60 =
  // 124 is well inside. Both pages place their link alike, so the point serves for the second page
  // too.
  const QPointF onLink(100, 64 + 60);

  delegate->refuse = true;
  delegate->events.clear();
  driver.tap(onLink);
  // Not waitForEnd(): a refused link produces neither "finish" nor "fail", and that wait would run
  // out after 20 s.
  driver.runUntilIdle();
  EXPECT_EQ(delegate->events, QStringList({"ask /second link"}));
  EXPECT_EQ(web->title(), "Start");

  delegate->refuse = false;
  delegate->events.clear();
  driver.tap(onLink);
  waitForEnd();
  EXPECT_EQ(delegate->events, QStringList({"ask /second link", "start", "finish"}));
  EXPECT_EQ(web->title(), "Second");

  // A link to another scheme is refused; the page stays.
  delegate->events.clear();
  driver.tap(onLink);
  waitForEnd();
  // The delegate is asked even about a telephone link and agrees, but the view still fails it
  // without a "start".
  EXPECT_EQ(delegate->events, QStringList({"ask 4008888888 link", "fail net.request 10"}));
  EXPECT_EQ(web->title(), "Second");

  // Tapping beside the link follows nothing.
  delegate->events.clear();
  // y = 364 in the window, 180 below the link's lower edge at 184.
  driver.tap(QPointF(100, 64 + 300));
  driver.runUntilIdle();
  EXPECT_TRUE(delegate->events.isEmpty());
}

TEST_F(WebViewTest, CookiesGoBackToTheSiteUntilTheStoreIsCleared) {
  server.script("GET", "/login-page",
                htmlAnswer("<p>hello</p>").withHeader("Set-Cookie", "session=abc123; Path=/"));
  server.script("GET", "/account", htmlAnswer("<p>account</p>"));
  load("/login-page");
  ASSERT_EQ(net::CookieStore::shared().allCookies().size(), 1);
  load("/account");
  // The page has no images or style sheets, so the last request received is the one for /account.
  // The cookie goes back as its name and value; the Path attribute decides where it is sent and is
  // not sent itself.
  EXPECT_EQ(server.received().back().header("Cookie"), "session=abc123");

  net::CookieStore::shared().deleteAllCookies();
  EXPECT_TRUE(net::CookieStore::shared().allCookies().isEmpty());
  load("/account");
  EXPECT_FALSE(server.received().back().header("Cookie").has_value());
}

TEST_F(WebViewTest, StopEndsALoadSilentlyAndReloadLoadsAgain) {
  server.script("GET", "/slow", htmlAnswer("<title>Slow</title>").after(0.3));
  server.script("GET", "/fast", htmlAnswer("<title>Fast</title>"));
  delegate->events.clear();
  web->loadRequest(at(server, "/slow"));
  // Waits for "start", so that stopLoading() meets a load under way. The answer is held back 0.3 s
  // to leave time for it.
  ASSERT_TRUE(rt::runUntil([&] { return delegate->events.contains("start"); }, 20));
  web->stopLoading();
  EXPECT_FALSE(web->isLoading());
  // A later load ends normally; the stopped one never reports.
  load("/fast");
  // Gives the slow request up to 5 s to show up at the server, and the result is not checked.
  // load() cleared the events, so any report from the stopped load would appear beside those of
  // /fast.
  rt::runUntil([&] { return requestsFor(server, "/slow") == 1; }, 5);
  driver.runUntilIdle();
  EXPECT_EQ(delegate->events, QStringList({"ask /fast other", "start", "finish"}));
  EXPECT_EQ(web->title(), "Fast");

  // The same path now answers with another title, so "Fast again" can be shown only if reload()
  // fetched the page anew.
  server.script("GET", "/fast", htmlAnswer("<title>Fast again</title>"));
  delegate->events.clear();
  web->reload();
  waitForEnd();
  EXPECT_EQ(delegate->events, QStringList({"ask /fast reload", "start", "finish"}));
  EXPECT_EQ(web->title(), "Fast again");
}

TEST_F(WebViewTest, AnHtmlStringReadsRelativeAddressesAgainstItsBase) {
  server.script("GET", "/pages/img/banner.png", webtest::pngAnswer(Qt::blue, QSize(200, 150)));
  delegate->events.clear();
  // "img/banner.png" against the base "/pages/" becomes "/pages/img/banner.png". The base's
  // closing slash matters: against "/pages" the last segment would be replaced, giving
  // "/img/banner.png".
  web->loadHTMLString("<body style=\"margin:0\"><img src=\"img/banner.png\"><p>summary</p></body>",
                      at(server, "/pages/"));
  EXPECT_TRUE(delegate->events.isEmpty()) << "nothing is reported inside the call";
  waitForEnd();
  EXPECT_EQ(delegate->events, QStringList({"start", "finish"}));
  EXPECT_EQ(requestsFor(server, "/pages/img/banner.png"), 1);
  EXPECT_GE(web->contentHeight(), 150) << "the image's height counts once it has arrived";

  // Without a base, relative addresses load nothing, and the summary still shows.
  delegate->events.clear();
  // "x.png" has no base to be joined to; the load still ends with "finish", so an image that
  // cannot be addressed does not fail the page.
  web->loadHTMLString("<p>a</p><p>b</p><img src=\"x.png\">");
  waitForEnd();
  EXPECT_EQ(delegate->events, QStringList({"start", "finish"}));
  EXPECT_GT(web->contentHeight(), 0);
}

}  // namespace
