/*
 * Opens the document pages of the discovery area against a scripted test server and checks their
 * titles, addresses, spinner, cookies and recorded screen views. Most pages are built by class
 * name through the QVScreens table from a QVScreenValues, shown in the app's navigation, and then
 * read either in mid-load or once the web view has stopped. An answer has to be scripted before
 * the page that asks for it is shown. Analytics, the cookie store and the access token are shared
 * by the whole process, so tests that touch them depend on starting from, or leaving behind, a
 * known state.
 */
#include <gtest/gtest.h>

#include "app/api/QVBanner.h"
#include "app/core/QVAccessToken.h"
#include "app/discovery/QVBannerHTMLLinkViewController.h"
#include "app/discovery/QVDiscoveryScreens.h"
#include "app/discovery/QVExplainDetailViewController.h"
#include "app/discovery/QVExplainViewController.h"
#include "app/discovery/QVFAQViewController.h"
#include "discovery_test_support.h"
#include "platform/net/cookie_store.h"
#include "platform/runtime/log.h"
#include "platform/services/analytics.h"
#include "platform/ui/controls/activity_indicator_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/web/web_view.h"
#include "tools/broker/record_routes.h"

namespace {

using discoverytest::DiscoveryApp;

class DocumentsTest : public ::testing::Test {
 protected:
  DocumentsTest() {
    // The table must be filled before openList() or a test asks QVScreens for a page by its class
    // name.
    QVDiscoveryScreens::registerAll();
    // The recorder is one object for the process. Names left over from an earlier test would let
    // the contains() checks pass without the page having reported anything.
    svc::Analytics::shared().clearRecordedScreenViews();
  }
  std::string base() const { return app.server.baseUrl(); }
  // The list opened as the settings and mine pages open it: through the screen table.
  template <class List>
  std::shared_ptr<List> openList(const char* className, const char* title) {
    QVScreenValues values;
    values.title = QString::fromUtf8(title);
    auto list = std::dynamic_pointer_cast<List>(
        QVScreens::shared().make(QString::fromLatin1(className), values));
    app.show(list);
    return list;
  }
  // Null when the top page is of another class, which is why callers assert on it before reading
  // it.
  std::shared_ptr<QVExplainDetailViewController> topDetail() {
    return std::dynamic_pointer_cast<QVExplainDetailViewController>(
        app.navigation->topViewController());
  }
  // Reads what each row shows, whether the cell uses its built-in text label or labels of its own.
  // The built-in text is the starting value, and a non-empty label placed directly in the content
  // view replaces it; with several such labels the last one wins. Labels nested deeper are not
  // looked at.
  static QStringList titles(ui::TableView& table) {
    QStringList shown;
    for (int row = 0; row < table.numberOfRowsInSection(0); ++row) {
      const auto cell = table.cellForRowAtIndexPath(ui::IndexPath{0, row});
      QString text = cell->textLabel() ? cell->textLabel()->text() : QString();
      for (const auto& view : cell->contentView()->subviews())
        if (const auto label = std::dynamic_pointer_cast<ui::Label>(view))
          if (!label->text().isEmpty()) text = label->text();
      shown.push_back(text);
    }
    return shown;
  }

  DiscoveryApp app;
};

TEST_F(DocumentsTest, TheDocumentListOpensTheDisclaimerOnTheDetailPage) {
  const auto list = openList<QVExplainViewController>("QVExplainViewController", "实盘说明");
  EXPECT_EQ(list->title(), QStringLiteral("实盘说明"));
  EXPECT_EQ(titles(*list->tableView()),
            (QStringList{"阔维用户使用协议", "阔维免责声明", "国外券商帮助文档"}));
  // Same order as the rows, so addresses[1] is the disclaimer that a tap on row 1 must open.
  QStringList addresses;
  for (const char* path : {"/live_useragreement", "/live_disclaimer", "/live_help"})
    addresses.push_back(QString::fromStdString(base()) + QString::fromLatin1(path));
  EXPECT_EQ(list->urlArr(), addresses);
  app.driver.saveSnapshot(QStringLiteral("discovery_documents_list"));

  // The broker's own disclaimer, answered a moment late so that the tap cannot see the page
  // loaded already.
  broker::Answer disclaimer;
  app.server.withStore([&](broker::Store& store) {
    disclaimer = broker::records::pagesDisclaimer(broker::ReceivedRequest(), {}, store);
  });
  app.server.script("GET", "/live_disclaimer", disclaimer.after(0.5));
  ASSERT_TRUE(app.driver.tap(*list->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, 1})));
  // Carries out the push and starts the load while the answer is still held back, so the checks
  // down to isAnimating() see a page in mid-load.
  app.driver.runUntilIdle();
  auto detail = topDetail();
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->title(), QStringLiteral("阔维免责声明"));
  EXPECT_EQ(detail->detailUrl(), addresses[1]);
  EXPECT_TRUE(detail->activity()->isAnimating());
  app.settle();
  // Waits on the web view itself, for at most 10 seconds. The settle() after it gives the page
  // time to react to the finished load before the spinner is read.
  rt::runUntil([&] { return !detail->webView()->isLoading(); }, 10);
  app.settle();
  EXPECT_FALSE(detail->activity()->isAnimating());
  EXPECT_TRUE(detail->activity()->isHidden());
  // This title comes from the loaded HTML, not from the tapped row, so it proves that the document
  // itself arrived.
  EXPECT_EQ(detail->webView()->title(), QStringLiteral("阔维免责声明"));
  EXPECT_TRUE(
      svc::Analytics::shared().recordedScreenViews().contains(QStringLiteral("阔维免责声明")));
  EXPECT_EQ(app.received("/live_disclaimer").size(), 1u);
  app.driver.saveSnapshot(QStringLiteral("discovery_document_loaded"));
}

TEST_F(DocumentsTest, TheFaqListHasItsThreePagesWithPictures) {
  const auto list = openList<QVFAQViewController>("QVFAQViewController", "常见问题");
  EXPECT_EQ(titles(*list->tableView()), (QStringList{"关于账户", "关于交易", "关于资金"}));
  // Titles, pictures and addresses run in parallel: index 2 is 关于资金, que_ico_cap and
  // /live_about_fund, and the tap on row 2 below must open that same entry.
  EXPECT_EQ(list->imagesArray(), (QStringList{"que_ico_acc", "que_ico_tra", "que_ico_cap"}));
  EXPECT_EQ(list->urlArr().at(2), QString::fromStdString(base()) + "/live_about_fund");
  EXPECT_EQ(list->tableView()->frame(), list->view()->bounds()) << "flush with the page";
  EXPECT_TRUE(svc::Analytics::shared().recordedScreenViews().contains(QStringLiteral("常见问题")));
  app.driver.saveSnapshot(QStringLiteral("discovery_faq_list"));

  ASSERT_TRUE(app.driver.tap(*list->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, 2})));
  app.settle();
  ASSERT_TRUE(topDetail());
  EXPECT_EQ(topDetail()->title(), QStringLiteral("关于资金"));
}

TEST_F(DocumentsTest, TheSpinnerTurnsWhileThePageLoads) {
  app.server.script(
      "GET", "/slow_page",
      broker::Answer::raw(200, "<html><body>慢</body></html>", "text/html").after(1.0));
  QVScreenValues values;
  values.title = QStringLiteral("关于交易");
  values.detailUrl = QString::fromStdString(base()) + "/slow_page";
  const auto detail = std::dynamic_pointer_cast<QVExplainDetailViewController>(
      QVScreens::shared().make(QStringLiteral("QVExplainDetailViewController"), values));
  app.show(detail);
  // The answer takes 1.0 second and the checks run after 0.3, so they fall inside the load.
  app.driver.advance(0.3);
  EXPECT_TRUE(detail->webView()->isLoading());
  EXPECT_TRUE(detail->activity()->isAnimating());
  EXPECT_FALSE(detail->activity()->isHidden());
  app.driver.saveSnapshot(QStringLiteral("discovery_document_loading"));
  rt::runUntil([&] { return !detail->webView()->isLoading(); }, 10);
  app.settle();
  EXPECT_TRUE(detail->activity()->isHidden()) << "stopped when the page finished";
}

TEST_F(DocumentsTest, TheSpinnerStopsOnAFailureAndAnAddressThatIsNotWebLoadsNothing) {
  struct Case {
    QString address;
    // True when the test server must have seen a request for /no_such_page. The closed port is a
    // web address as well, but its request goes to another port, so it counts as false here.
    bool asked;
  };
  const Case cases[] = {
      {QString::fromStdString(base()) + "/no_such_page", true},
      {QStringLiteral("http://127.0.0.1:1/closed"), false},
      {QStringLiteral("file:///etc/passwd"), false},
      {QStringLiteral("javascript:alert(1)"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address.toStdString());
    // Each address gets a new capture and an emptied request log. Otherwise the request of the
    // first case would still be found in the later ones, and the message for file: would also
    // satisfy the check for javascript:.
    rt::LogCapture log;
    app.server.clearLog();
    QVScreenValues values;
    values.title = QStringLiteral("关于交易");
    values.detailUrl = c.address;
    const auto detail = std::dynamic_pointer_cast<QVExplainDetailViewController>(
        QVScreens::shared().make(QStringLiteral("QVExplainDetailViewController"), values));
    app.show(detail);
    rt::runUntil([&] { return !detail->webView()->isLoading(); }, 10);
    app.settle();
    EXPECT_TRUE(detail->activity()->isHidden());
    EXPECT_EQ(!app.received("/no_such_page").empty(), c.asked);
    // Separates two ways of ending without a page: the http addresses fail while loading and log
    // no refusal, while file: and javascript: are refused with a message.
    const bool web = c.address.startsWith(QStringLiteral("http"));
    EXPECT_EQ(log.contains(QStringLiteral("not a web address")), !web);
  }
}

TEST_F(DocumentsTest, LeavingADetailPageDeletesEveryWebCookieButNotTheApiToken) {
  // Set first, so that the check at the end can tell a token that was kept from one that was not
  // there to begin with.
  QVAccessToken::set(QStringLiteral("tok-1"));
  app.server.script("GET", "/cookie_page",
                    broker::Answer::raw(200, "<html><title>饼干</title><body>x</body></html>",
                                        "text/html; charset=utf-8")
                        .withHeader("Set-Cookie", "visit=1; Path=/"));
  auto banner = std::make_shared<QVBanner>();
  banner->type = QStringLiteral("h5");
  banner->title = QStringLiteral("活动");
  banner->link = QString::fromStdString(base()) + "/cookie_page";
  QVScreenValues values;
  values.banner = banner;
  const auto page = std::dynamic_pointer_cast<QVBannerHTMLLinkViewController>(
      QVScreens::shared().make(QStringLiteral("QVBannerHTMLLinkViewController"), values));
  app.show(page);
  rt::runUntil([&] { return !page->webView()->isLoading(); }, 10);
  app.settle();
  EXPECT_EQ(page->title(), QStringLiteral("活动"));
  EXPECT_EQ(page->webView()->title(), QStringLiteral("饼干"));
  EXPECT_TRUE(
      svc::Analytics::shared().recordedScreenViews().contains(QStringLiteral("bannerH5界面")));
  app.driver.saveSnapshot(QStringLiteral("discovery_banner_page"));
  // The rest of the test needs exactly one cookie, the visit set by the banner page. With an empty
  // store the isEmpty() check further down would prove nothing.
  ASSERT_EQ(net::CookieStore::shared().allCookies().size(), 1);

  QVScreenValues document;
  document.title = QStringLiteral("关于账户");
  document.detailUrl = QString::fromStdString(base()) + "/live_about_account";
  // Pushed on top of the banner page, so the pop below leaves only the detail page. The cookie
  // that goes was set by the other page, which shows that leaving empties the whole store.
  app.navigation->pushViewController(
      QVScreens::shared().make(QStringLiteral("QVExplainDetailViewController"), document), false);
  app.settle();
  EXPECT_EQ(net::CookieStore::shared().allCookies().size(), 1) << "kept while it shows";
  app.navigation->popViewControllerAnimated(false);
  app.settle();
  EXPECT_TRUE(net::CookieStore::shared().allCookies().isEmpty());
  EXPECT_EQ(QVAccessToken::current(), QStringLiteral("tok-1"));
  // The token is process-wide; without this line the next test would start with tok-1 set.
  QVAccessToken::clear();
}

TEST_F(DocumentsTest, ABannerLinkThatIsNotWebLoadsNothing) {
  rt::LogCapture log;
  auto banner = std::make_shared<QVBanner>();
  banner->title = QStringLiteral("活动");
  banner->link = QStringLiteral("tel:10086");
  // Built directly and given its banner through the setter, so this case does not go through the
  // screen table.
  auto page = ui::ViewController::create<QVBannerHTMLLinkViewController>();
  page->setBanner(banner);
  app.show(page);
  app.settle();
  EXPECT_FALSE(page->webView()->isLoading());
  // An empty url shows that the web view did not take the address at all, which says more than
  // that it is not loading right now.
  EXPECT_TRUE(page->webView()->url().isEmpty());
  EXPECT_TRUE(log.contains(QStringLiteral("not a web address")));
}

}  // namespace
