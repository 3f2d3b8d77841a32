#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QObject>

#include "platform/runtime/user_defaults.h"
#include "platform/ui/testing/application_test_api.h"
#include "shell_app_support.h"

namespace {

using shellapp::App;

// Takes the web addresses in place of the desktop's browser while it lives.
class BrowserStandIn : public QObject {
  Q_OBJECT

 public:
  // Qt finds the handler by its method name, so the string must match a slot or invokable method
  // below. Only the http scheme is taken over.
  BrowserStandIn() { QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open"); }
  ~BrowserStandIn() override { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }

  Q_INVOKABLE void open(const QUrl& url) { opened.push_back(url); }

  std::vector<QUrl> opened;
};

// A program past its first-run pages whose version check answers `version`.
class VersionAlertsTest : public ::testing::Test {
 protected:
  VersionAlertsTest() { shell.seenFirstRunPages(); }

  // Sets only what the next check will be told; no check starts here. The title and content stay
  // the same in each answer, yet only the optional alert shows them, as the forced one has its own
  // text.
  void answer(bool available, const std::string& latest) {
    shell.broker.withStore([&](broker::Store& store) {
      store.version.available = available;
      store.version.latest_version = latest;
      store.version.title = "发现新版本";
      store.version.content = "修复已知问题";
    });
  }
  // Leaving and re-entering the active state is what triggers a new check. The requests must
  // finish before settle(), or the alert could still be on its way.
  void activateAgain() {
    auto& application = ui::Application::shared();
    application.resignActive();
    application.becomeActive();
    shell.waitForRequests();
    shell.settle();
  }
  // Every alert on screen, by title.
  int alertsShowing(const QString& title) const {
    return static_cast<int>(shell.driver.findAll(title).size());
  }

  App shell;
  BrowserStandIn browser;
};

TEST_F(VersionAlertsTest, AnswersShowTheOptionalTheForcedOrNoAlert) {
  struct Case {
    bool available;
    std::string latest;
    int tag;  // 0: no alert
  };
  // With the first flag true the dotless numbers decide against 150: 1.5.1 gives 151 and an alert,
  // 1.5.0 gives 150 and none. With the flag false the latest version plays no part, so even an
  // empty one brings the forced alert.
  const Case cases[] = {
      {true, "1.5.1", 1000},
      {true, "1.5.0", 0},
      {true, "1.10.0", 1000},  // 1100 > 150
      {true, "2.0", 0},        // 20 < 150
      {true, "", 0},
      {true, "beta", 0},
      {true, "99999999999999999999999999.9", 1000},  // held at the top of the range
      {false, "1.5.0", 1001},
      {false, "", 1001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.available << " " << c.latest);
    answer(c.available, c.latest);
    shell.app->getAppVersion();
    shell.waitForRequests();
    shell.settle();
    const auto alert = shell.app->alertView();
    if (c.tag == 0) {
      // Either no alert object or a hidden one passes, since the alert of an earlier case may
      // still be held.
      EXPECT_FALSE(alert && alert->isVisible());
      continue;
    }
    ASSERT_TRUE(alert);
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->tag(), c.tag);
    if (c.tag == 1000) {
      EXPECT_EQ(alert->title(), QStringLiteral("发现新版本"));
      EXPECT_EQ(alert->message(), QStringLiteral("修复已知问题"));
      EXPECT_EQ(alert->buttonTitleAtIndex(0), QStringLiteral("不再提示"));
      EXPECT_EQ(alert->buttonTitleAtIndex(1), QStringLiteral("立即更新"));
    } else {
      EXPECT_EQ(alert->title(), QStringLiteral("版本更新"));
      EXPECT_EQ(alert->message(), QStringLiteral("亲,只有更新到最新的版本才可以用哦!"));
      EXPECT_EQ(alert->numberOfButtons(), 1);
      EXPECT_EQ(alert->buttonTitleAtIndex(0), QStringLiteral("去更新"));
    }
    // Closing by code runs no button handler. A real press would set "isnewversion" and silence
    // the optional alert in the cases that follow.
    alert->dismissWithClickedButtonIndex(0, false);
    shell.settle();
  }
  EXPECT_TRUE(browser.opened.empty()) << "no button was pressed";
  EXPECT_FALSE(rt::UserDefaults::standard().boolForKey(QStringLiteral("isnewversion")));
}

TEST_F(VersionAlertsTest, EitherButtonOfTheOptionalAlertSilencesItForGood) {
  for (const QString& button : {QStringLiteral("不再提示"), QStringLiteral("立即更新")}) {
    SCOPED_TRACE(button.toStdString());
    // The first button leaves this flag set, so without clearing it the second pass would see no
    // alert.
    rt::UserDefaults::standard().setBool(QStringLiteral("isnewversion"), false);
    ui::ApplicationTestApi::reset();
    AppDelegate::install(shell.app);
    answer(true, "1.6.0");
    shell.app->getAppVersion();
    shell.waitForRequests();
    shell.settle();
    const auto shown = shell.driver.find(button);
    ASSERT_TRUE(shown);
    shell.driver.tap(*shown);
    shell.settle();
    EXPECT_TRUE(rt::UserDefaults::standard().boolForKey(QStringLiteral("isnewversion")));
    EXPECT_EQ(alertsShowing(QStringLiteral("发现新版本")), 0);
    const bool storeOpened = button == QStringLiteral("立即更新");
    ASSERT_EQ(browser.opened.size(), storeOpened ? 1u : 0u);
    if (storeOpened) EXPECT_EQ(browser.opened[0].toString(), rt::settings().storePageUrl);
    browser.opened.clear();

    answer(true, "9.0.0");  // a later version still asks nothing
    shell.app->getAppVersion();
    shell.waitForRequests();
    shell.settle();
    // 9.0.0 reads as 900, far above 150, so only the stored flag can be keeping the alert away.
    EXPECT_EQ(alertsShowing(QStringLiteral("发现新版本")), 0);
  }
}

TEST_F(VersionAlertsTest, TheForcedAlertReturnsAtEveryActivationReplacedNotStacked) {
  answer(false, "1.6.0");
  shell.launch();
  ASSERT_TRUE(shell.app->alertView());
  EXPECT_EQ(shell.app->alertView()->tag(), 1001);
  EXPECT_EQ(alertsShowing(QStringLiteral("版本更新")), 1);

  // Holding the first alert keeps it alive, so its visibility can still be asked and its address
  // cannot be reused by the new one.
  const auto first = shell.app->alertView();
  activateAgain();
  EXPECT_NE(shell.app->alertView(), first);
  EXPECT_FALSE(first->isVisible()) << "closed by code";
  EXPECT_EQ(alertsShowing(QStringLiteral("版本更新")), 1);
  EXPECT_TRUE(browser.opened.empty()) << "no handler ran";

  shell.driver.tap(*shell.driver.find(QStringLiteral("去更新")));
  shell.settle();
  ASSERT_EQ(browser.opened.size(), 1u);
  EXPECT_EQ(browser.opened[0].toString(), rt::settings().storePageUrl);
  EXPECT_EQ(alertsShowing(QStringLiteral("版本更新")), 0);
  // Unlike the optional alert, pressing the forced one's button silences nothing: the next refused
  // check shows it again.
  activateAgain();
  EXPECT_EQ(alertsShowing(QStringLiteral("版本更新")), 1) << "again while the version is refused";
}

TEST_F(VersionAlertsTest, AFailedCheckShowsNothing) {
  // The script has to be in place before launch(), which makes the check itself.
  shell.broker.script("GET", "/api/v2/check_versions", broker::Answer::error(500, "down"));
  shell.launch();
  EXPECT_FALSE(shell.app->alertView());
}

}  // namespace

#include "version_alerts_test.moc"
