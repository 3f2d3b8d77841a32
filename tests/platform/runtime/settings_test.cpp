/*
 * Checks how rt::AppSettings come about: built-in defaults, then the values of a JSON file, then
 * addresses from the environment. loadSettings goes through all three and finds the file by
 * QV_SETTINGS or in the app data folder, while loadSettingsFile reads a given path. A value that
 * is refused is logged and its default kept, so many tests hold a LogCapture over the load and
 * count its lines. Environment and data root belong to the process, so they are set for a test and
 * put back.
 */
#include "platform/runtime/settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"
#include "tests/platform/runtime/scoped_env.h"
#include "tests/support/test_env.h"

namespace {

namespace key = rt::servicekey;

class SettingsTest : public ::testing::Test {
 protected:
  // Writes a settings file and answers its path. The QFile closes on return, so the text is
  // complete on disk before the caller loads it. A second call with the same name replaces the
  // content. The open is only expected, since ASSERT cannot be used in a function that returns a
  // value.
  QString write(const QByteArray& json, const QString& name = "settings.json") {
    QFile file(scratch.file(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(json);
    return file.fileName();
  }

  testenv::ScratchDir scratch;
  // Null values unset the three variables, so addresses in the developer's own environment cannot
  // change a result. A test that wants an override declares its own ScopedEnv, which is undone
  // before these are.
  ScopedEnv noApiOverride{"QV_API_BASE_URL", QByteArray()};
  ScopedEnv noRealtimeOverride{"QV_REALTIME_URL", QByteArray()};
  ScopedEnv noWebOverride{"QV_WEB_HOST", QByteArray()};
};

TEST_F(SettingsTest, DefaultsPointAtTheLocalBrokerWithEmptyKeys) {
  // Without this variable the file is looked for under the data root, which the next line points
  // at the empty scratch folder.
  ScopedEnv noFile("QV_SETTINGS", QByteArray());
  rt::paths::setDataRootForTesting(scratch.path());  // no settings.json there
  const rt::AppSettings settings = rt::loadSettings();
  rt::paths::setDataRootForTesting({});

  EXPECT_EQ(settings.apiBaseUrl, "http://127.0.0.1:8787");
  EXPECT_EQ(settings.realtimeUrl, "http://127.0.0.1:8787");
  EXPECT_EQ(settings.webHost, "http://127.0.0.1:8787");
  EXPECT_EQ(settings.storePageUrl, "http://127.0.0.1:8787/store");
  EXPECT_EQ(settings.builtInVersion, "1.5.0");
  EXPECT_EQ(settings.screenProfile, "375x667");
  EXPECT_FALSE(settings.hotLine.isEmpty());
  EXPECT_EQ(settings.serviceKey(key::kPushChannel), "Publish channel");
  EXPECT_EQ(settings.serviceKey(key::kAnalyticsChannel), "appstore");
  for (const char* secret : {key::kChatAppKey, key::kPushAppKey, key::kQQAppKey,
                             key::kWeChatAppSecret, key::kSocialSignWord, key::kHotPatchAppKey})
    EXPECT_TRUE(settings.serviceKey(secret).isEmpty()) << secret;
  // An unknown name answers an empty text, just as a known key without a value does.
  EXPECT_TRUE(settings.serviceKey("no.such.key").isEmpty());
}

TEST_F(SettingsTest, ReadsTheFileFromTheAppDataFolderAndIgnoresUnknownKeys) {
  ScopedEnv noFile("QV_SETTINGS", QByteArray());
  rt::paths::setDataRootForTesting(scratch.path());
  // appData() creates the folder but depends on the data root, so the root has to be set first.
  QFile file(QDir(rt::paths::appData()).filePath("settings.json"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(R"({
    "apiBaseUrl": "https://api.example.test",
    "hotLine": "400-123-4567",
    "storePageUrl": "https://store.example.test/app/quotes",
    "remittance": {"accountNumber": "6222123412341234", "unknown": 1},
    "screenProfile": "414x736",
    "notificationsAllowed": false,
    "cameraAvailable": false,
    "cameraAuthorization": "denied",
    "services": {"push.appKey": "test-push-key", "extra.key": "x"},
    "somethingNew": {"ignored": true}
  })");
  // Closed by hand because `file` stays in scope: text still in its buffer would be missing from
  // the load.
  file.close();
  rt::LogCapture log;
  const rt::AppSettings settings = rt::loadSettings();
  // The settings are a copy, so the root can go back before they are checked.
  rt::paths::setDataRootForTesting({});

  EXPECT_EQ(settings.apiBaseUrl, "https://api.example.test");
  EXPECT_EQ(settings.realtimeUrl, "http://127.0.0.1:8787") << "not in the file: default";
  EXPECT_EQ(settings.hotLine, "400-123-4567");
  EXPECT_EQ(settings.storePageUrl, "https://store.example.test/app/quotes");
  EXPECT_EQ(settings.hotLineDigits, "4001234567") << "dialled by the digits of the hot line";
  EXPECT_EQ(settings.remittance.accountNumber, "6222123412341234");
  EXPECT_EQ(settings.screenProfile, "414x736");
  EXPECT_FALSE(settings.notificationsAllowed);
  EXPECT_FALSE(settings.cameraAvailable);
  EXPECT_EQ(settings.cameraAuthorization, "denied");
  EXPECT_TRUE(rt::defaultSettings().notificationsAllowed) << "allowed by default";
  EXPECT_EQ(settings.serviceKey(key::kPushAppKey), "test-push-key");
  // The file's services are merged key by key: it gives push.appKey, and the channel keeps its
  // default.
  EXPECT_EQ(settings.serviceKey(key::kPushChannel), "Publish channel");
  // Unknown keys at all three levels (remittance.unknown, extra.key, somethingNew) pass without a
  // warning.
  EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
}

TEST_F(SettingsTest, EnvironmentNamesTheFileAndOverridesTheAddresses) {
  const QString path = write(R"({"apiBaseUrl": "https://file.example.test",
                                "realtimeUrl": "https://rt-file.example.test"})",
                             "elsewhere.json");
  ScopedEnv file("QV_SETTINGS", path.toUtf8());
  {
    // Loaded in a block of its own before the overrides exist, to show that the file's addresses
    // are in use until then.
    const rt::AppSettings settings = rt::loadSettings();
    EXPECT_EQ(settings.apiBaseUrl, "https://file.example.test");
    EXPECT_EQ(settings.realtimeUrl, "https://rt-file.example.test");
  }
  // These go before the file for the API and realtime addresses, and before the default for the
  // web host, which the file does not give.
  ScopedEnv api("QV_API_BASE_URL", "http://127.0.0.1:9999");
  ScopedEnv realtime("QV_REALTIME_URL", "http://127.0.0.1:9998");
  ScopedEnv web("QV_WEB_HOST", "http://127.0.0.1:9997");
  const rt::AppSettings settings = rt::loadSettings();
  EXPECT_EQ(settings.apiBaseUrl, "http://127.0.0.1:9999");
  EXPECT_EQ(settings.realtimeUrl, "http://127.0.0.1:9998");
  EXPECT_EQ(settings.webHost, "http://127.0.0.1:9997");
}

TEST_F(SettingsTest, ABadFileIsLoggedAndTheDefaultsAreUsed) {
  const rt::AppSettings defaults = rt::defaultSettings();
  struct Case {
    QByteArray json;
    QString expectedApi;
    QString logFragment;
  };
  const Case cases[] = {
      {"{ not json", defaults.apiBaseUrl, "not a JSON object"},
      {"[\"a\"]", defaults.apiBaseUrl, "not a JSON object"},
      {R"({"apiBaseUrl": 5})", defaults.apiBaseUrl, "apiBaseUrl"},
      {R"({"apiBaseUrl": "ftp://x"})", defaults.apiBaseUrl, "apiBaseUrl"},
      {R"({"apiBaseUrl": "not a url"})", defaults.apiBaseUrl, "apiBaseUrl"},
      {R"({"storePageUrl": "javascript:void", "apiBaseUrl": "https://ok.test"})", "https://ok.test",
       "storePageUrl"},
      {R"({"screenProfile": "800x600", "apiBaseUrl": "https://ok.test"})", "https://ok.test",
       "screenProfile"},
      {R"({"services": {"qq.appKey": 7}, "apiBaseUrl": "https://ok.test"})", "https://ok.test",
       "services.qq.appKey"},
      {R"({"remittance": "bank", "apiBaseUrl": "https://ok.test"})", "https://ok.test",
       "remittance"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json.toStdString());
    rt::LogCapture log;
    const rt::AppSettings settings = rt::loadSettingsFile(write(c.json));
    EXPECT_EQ(settings.apiBaseUrl, c.expectedApi);
    EXPECT_EQ(settings.screenProfile, defaults.screenProfile);
    EXPECT_EQ(settings.remittance.accountNumber, defaults.remittance.accountNumber);
    // The number 7 is not turned into a key.
    EXPECT_TRUE(settings.serviceKey(key::kQQAppKey).isEmpty());
    // Asserted, because the next lines read element 0. One mistake must give exactly one warning.
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines()[0].startsWith("[warning]"));
    EXPECT_TRUE(log.contains(c.logFragment)) << log.lines()[0].toStdString();
  }

  // A file that cannot be read is handled like a bad one: defaults and a log line.
  rt::LogCapture log;
  const rt::AppSettings missing = rt::loadSettingsFile(scratch.file("missing.json"));
  EXPECT_EQ(missing.apiBaseUrl, defaults.apiBaseUrl);
  EXPECT_TRUE(log.contains("cannot read"));
}

// Tokens and passwords travel to these addresses: plain http only within this machine.
TEST_F(SettingsTest, PlainHttpIsTakenOnlyForThisMachine) {
  struct Case {
    const char* address;
    bool taken;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8787", true}, {"http://localhost:9000", true},
      {"http://LOCALHOST", true},      {"http://127.20.30.40:1", true},
      {"http://[::1]:8787", true},     {"https://api.example.test", true},
      {"https://10.0.0.8:443", true},  {"http://api.example.test", false},
      {"http://10.0.0.8:8787", false}, {"http://127.0.0.1.example.test", false},
      {"http://128.0.0.1", false},     {"http://localhost.example.test", false},
      {"http://[::2]:8787", false},    {"http://127.0.0.256", false},
  };
  const rt::AppSettings defaults = rt::defaultSettings();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    rt::LogCapture log;
    // One arg() call fills every %1, so the three settings get the same address.
    const QString json =
        QStringLiteral(R"({"apiBaseUrl": "%1", "realtimeUrl": "%1", "webHost": "%1"})")
            .arg(QLatin1String(c.address));
    const rt::AppSettings settings = rt::loadSettingsFile(write(json.toUtf8()));
    // The default of the API address serves for all three, since they share one default.
    const QString expected = c.taken ? QString::fromLatin1(c.address) : defaults.apiBaseUrl;
    EXPECT_EQ(settings.apiBaseUrl, expected);
    EXPECT_EQ(settings.realtimeUrl, expected);
    EXPECT_EQ(settings.webHost, expected);
    // Each refused setting is logged on its own, hence three lines for one address.
    EXPECT_EQ(log.lines().size(), c.taken ? 0 : 3);
    if (!c.taken) EXPECT_TRUE(log.contains("https")) << log.lines()[0].toStdString();
  }

  ScopedEnv noFile("QV_SETTINGS", QByteArray());
  rt::paths::setDataRootForTesting(scratch.path());
  // The rule covers overrides as well. With no file under the scratch root, a refused override
  // leaves the default, while the localhost one beside it is taken.
  ScopedEnv api("QV_API_BASE_URL", "http://api.example.test");
  ScopedEnv realtime("QV_REALTIME_URL", "http://localhost:9998");
  rt::LogCapture log;
  const rt::AppSettings overridden = rt::loadSettings();
  rt::paths::setDataRootForTesting({});
  EXPECT_EQ(overridden.apiBaseUrl, defaults.apiBaseUrl) << "a remote http override is ignored";
  EXPECT_EQ(overridden.realtimeUrl, "http://localhost:9998");
  EXPECT_TRUE(log.contains("QV_API_BASE_URL")) << log.lines().join('\n').toStdString();
}

// The payment plug-in posts a confirmed payment there: an address under the same rule, which
// follows the API's address (and its override) unless given.
TEST_F(SettingsTest, ThePaymentGatewayFollowsTheApiUnlessGiven) {
  struct Case {
    QByteArray json;
    QString gateway;
    int warnings;
  };
  // The derived address is the API's plus /gateway/pay, and an empty text counts as not given. An
  // address of its own is used as it stands, with no path added. A refused one gives a warning and
  // falls back to the derived address, here from the default API address.
  const Case cases[] = {
      {R"({"apiBaseUrl": "https://api.example.test"})", "https://api.example.test/gateway/pay", 0},
      {R"({"apiBaseUrl": "https://api.example.test", "paymentGatewayUrl": ""})",
       "https://api.example.test/gateway/pay", 0},
      {R"({"paymentGatewayUrl": "https://pay.example.test/pay"})", "https://pay.example.test/pay",
       0},
      {R"({"paymentGatewayUrl": "http://pay.example.test/pay"})",
       "http://127.0.0.1:8787/gateway/pay", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json.toStdString());
    rt::LogCapture log;
    EXPECT_EQ(rt::loadSettingsFile(write(c.json)).paymentGateway(), c.gateway);
    EXPECT_EQ(log.lines().size(), c.warnings);
  }
  ScopedEnv noFile("QV_SETTINGS", QByteArray());
  rt::paths::setDataRootForTesting(scratch.path());
  ScopedEnv api("QV_API_BASE_URL", "http://127.0.0.1:9999");
  // The gateway is built from the overridden API address, so it must be worked out after the
  // environment has been applied.
  EXPECT_EQ(rt::loadSettings().paymentGateway(), "http://127.0.0.1:9999/gateway/pay");
  rt::paths::setDataRootForTesting({});
}

TEST_F(SettingsTest, TheRequestDeadlineIsAPositiveNumberOfSeconds) {
  EXPECT_EQ(rt::defaultSettings().requestDeadline, 120);
  // Fractions of a second are kept.
  EXPECT_EQ(rt::loadSettingsFile(write(R"({"requestDeadline": 30.5})")).requestDeadline, 30.5);
  // Zero, a negative number and a number written as text are all refused, and the default of 120
  // stays.
  for (const char* json : {R"({"requestDeadline": 0})", R"({"requestDeadline": -5})",
                           R"({"requestDeadline": "30"})"}) {
    SCOPED_TRACE(json);
    rt::LogCapture log;
    EXPECT_EQ(rt::loadSettingsFile(write(json)).requestDeadline, 120);
    EXPECT_TRUE(log.contains("requestDeadline"));
  }
}

TEST_F(SettingsTest, KeyValuesAreNeverLogged) {
  rt::LogCapture log;
  // Both values are wrong on purpose, an array for a key and a text that is no URL, because a
  // warning about a refused value is where that value could slip into the log.
  rt::loadSettingsFile(write(R"({"services": {"wechat.appSecret": ["hidden-secret"]},
                                 "apiBaseUrl": "hidden-url-value"})"));
  // The count shows that both were reported; with no lines the loop below would have nothing to
  // check.
  EXPECT_EQ(log.lines().size(), 2);
  for (const QString& line : log.lines())
    EXPECT_FALSE(line.contains("hidden")) << line.toStdString();
}

TEST_F(SettingsTest, TheShippedExampleIsAValidSettingsFile) {
  const QString example = QDir(rt::paths::bundle()).filePath("settings.example.json");
  ASSERT_TRUE(QFile::exists(example)) << example.toStdString();
  rt::LogCapture log;
  const rt::AppSettings settings = rt::loadSettingsFile(example);
  EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
  const rt::AppSettings defaults = rt::defaultSettings();
  // Walks the defaults, so a service key added there must be added to the example too, with the
  // same value. The count is needed because serviceKey answers an empty text for a missing name,
  // which would pass as an empty default.
  for (const auto& [name, value] : defaults.serviceKeys) {
    EXPECT_EQ(settings.serviceKeys.count(name), 1u) << "the example lists " << name.toStdString();
    // Real keys live outside the repository: the example holds the defaults, empty for keys.
    EXPECT_EQ(settings.serviceKey(name), value) << name.toStdString();
  }
}

TEST_F(SettingsTest, TestsCanInstallTheirOwnSettings) {
  // Taken before the new settings go in and read afterwards: installing settings must assign to
  // the same object, not replace it.
  const rt::AppSettings& current = rt::settings();
  rt::AppSettings changed = rt::defaultSettings();
  changed.apiBaseUrl = "http://127.0.0.1:1234";
  rt::setSettingsForTesting(changed);
  EXPECT_EQ(current.apiBaseUrl, "http://127.0.0.1:1234") << "references stay valid";
  // The settings are shared by the process, so later tests would otherwise see this address.
  rt::setSettingsForTesting(rt::defaultSettings());
}

}  // namespace
