/*
 * Builds the run's configuration in layers: built-in defaults, then a JSON file, then three
 * environment overrides. Each layer writes over the one before and leaves a field alone when its
 * own value is absent or refused, so a bad entry costs a warning and not the whole load. Addresses
 * from the file and from the environment pass the same check. The result is loaded lazily into one
 * shared object under a mutex, and callers get a reference to it.
 */
#include "platform/runtime/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QStringList>
#include <QUrl>
#include <optional>

#include "platform/runtime/device.h"
#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"

namespace rt {
namespace {

constexpr char kLocalBroker[] = "http://127.0.0.1:8787";

// Whether the host names this machine: "localhost", 127.0.0.0/8 or ::1.
bool isLoopbackHost(const QString& host) {
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  if (host == QLatin1String("::1")) return true;
  const QStringList parts = host.split(QLatin1Char('.'));
  // Exactly four numeric parts are required, so a name that merely begins like a loopback address
  // is refused: "127.0.0.1.example.com" splits into six.
  if (parts.size() != 4) return false;
  for (const QString& part : parts) {
    bool ok = false;
    const int number = part.toInt(&ok);
    if (!ok || number < 0 || number > 255) return false;
  }
  return parts.front() == QLatin1String("127");
}

// Why the address cannot be a service address, or nothing when it can.
std::optional<QString> serviceAddressProblem(const QString& text) {
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty() ||
      (url.scheme() != u"http" && url.scheme() != u"https"))
    return QStringLiteral("is not an http or https address");
  // Tokens and passwords travel to these addresses: in clear only within this machine.
  if (url.scheme() == u"http" && !isLoopbackHost(url.host()))
    return QStringLiteral("is plain http to another machine (use https)");
  return std::nullopt;
}

// Lays a parsed settings object over settings that already hold the defaults. A missing key is
// silent and a value of the wrong type is logged; both leave the field as it was.
class SettingsReader {
 public:
  SettingsReader(const QString& path, AppSettings& settings) : path_(path), settings_(settings) {}

  void read(const QJsonObject& root) {
    readUrl(root, "apiBaseUrl", settings_.apiBaseUrl);
    readUrl(root, "realtimeUrl", settings_.realtimeUrl);
    readUrl(root, "webHost", settings_.webHost);
    readUrl(root, "storePageUrl", settings_.storePageUrl);
    // Empty, as in the example file: the gateway follows apiBaseUrl.
    if (root.value(QLatin1String("paymentGatewayUrl")) != QJsonValue(QString()))
      readUrl(root, "paymentGatewayUrl", settings_.paymentGatewayUrl);
    readText(root, "builtInVersion", settings_.builtInVersion);
    readText(root, "hotLine", settings_.hotLine);
    readText(root, "hotLineDigits", settings_.hotLineDigits);
    readText(root, "systemVersion", settings_.systemVersion);
    readText(root, "modelIdentifier", settings_.modelIdentifier);
    readScreenProfile(root);
    readBool(root, "pushProduction", settings_.pushProduction);
    readSeconds(root, "requestDeadline", settings_.requestDeadline);
    readBool(root, "notificationsAllowed", settings_.notificationsAllowed);
    readBool(root, "cameraAvailable", settings_.cameraAvailable);
    readBool(root, "weChatInstalled", settings_.weChatInstalled);
    readText(root, "cameraAuthorization", settings_.cameraAuthorization);
    readText(root, "photoLibraryFolder", settings_.photoLibraryFolder);
    // Fields are read one by one, so an object that gives just "bankName" keeps the default for
    // the other five.
    if (const auto remittance = object(root, "remittance")) {
      RemittanceAccount& account = settings_.remittance;
      readText(*remittance, "bankName", account.bankName);
      readText(*remittance, "accountName", account.accountName);
      readText(*remittance, "accountNumber", account.accountNumber);
      readText(*remittance, "branch", account.branch);
      readText(*remittance, "alipayAccount", account.alipayAccount);
      readText(*remittance, "qrImage", account.qrImage);
    }
    if (const auto services = object(root, "services")) {
      // Names are not checked against the servicekey list: an unlisted one is stored as well, and
      // a listed one missing here keeps its default. The warning carries the entry's name and not
      // its value.
      for (auto it = services->begin(); it != services->end(); ++it) {
        if (it->isString())
          settings_.serviceKeys[it.key()] = it->toString();
        else
          wrongType(QStringLiteral("services.") + it.key(), "text");
      }
    }
  }

 private:
  std::optional<QJsonObject> object(const QJsonObject& from, const char* key) {
    const QJsonValue value = from.value(QLatin1String(key));
    // Undefined means that the key is absent. An explicit JSON null is a different type, so it
    // falls through to the warning below.
    if (value.isUndefined()) return std::nullopt;
    if (!value.isObject()) {
      wrongType(QLatin1String(key), "an object");
      return std::nullopt;
    }
    return value.toObject();
  }

  // Returns true only when `into` was assigned, which tells readUrl() and readScreenProfile()
  // whether there is a text to check. An empty string counts as a text and replaces the default.
  bool readText(const QJsonObject& from, const char* key, QString& into) {
    const QJsonValue value = from.value(QLatin1String(key));
    if (value.isUndefined()) return false;
    if (!value.isString()) {
      wrongType(QLatin1String(key), "text");
      return false;
    }
    into = value.toString();
    return true;
  }

  void readBool(const QJsonObject& from, const char* key, bool& into) {
    const QJsonValue value = from.value(QLatin1String(key));
    if (value.isUndefined()) return;
    // Conversion is not attempted: 1 or "true" in the file is logged and the default stays.
    if (!value.isBool()) return wrongType(QLatin1String(key), "true or false");
    into = value.toBool();
  }

  // Reads into a local first, so a refused address never touches the field. An empty text has no
  // host and is refused with a warning, which is why read() handles an empty paymentGatewayUrl
  // before coming here.
  void readUrl(const QJsonObject& from, const char* key, QString& into) {
    QString text;
    if (!readText(from, key, text)) return;
    if (const auto problem = serviceAddressProblem(text)) {
      logWarning(QStringLiteral("settings: %1: \"%2\" %3; using the default")
                     .arg(path_, QLatin1String(key), *problem));
      return;
    }
    into = text;
  }

  void readSeconds(const QJsonObject& from, const char* key, double& into) {
    const QJsonValue value = from.value(QLatin1String(key));
    if (value.isUndefined()) return;
    // Zero is refused along with negative numbers, so a deadline from the file is above 0.
    if (!value.isDouble() || !(value.toDouble() > 0)) {
      return wrongType(QLatin1String(key), "a number of seconds above 0");
    }
    into = value.toDouble();
  }

  void readScreenProfile(const QJsonObject& from) {
    QString text;
    if (!readText(from, "screenProfile", text)) return;
    // The text is parsed here just to test it; the field keeps the text itself. On failure the
    // warning names the profile that stays in force.
    if (!Device::parseScreenProfile(text)) {
      logWarning(QStringLiteral("settings: %1: unknown screenProfile \"%2\"; using %3")
                     .arg(path_, text, settings_.screenProfile));
      return;
    }
    settings_.screenProfile = text;
  }

  void wrongType(const QString& key, const char* expected) {
    logWarning(QStringLiteral("settings: %1: \"%2\" must be %3; using the default")
                   .arg(path_, key, QLatin1String(expected)));
  }

  QString path_;
  // The caller's object, written in place; it must outlive the reader.
  AppSettings& settings_;
};

// Keeps ASCII digits and drops the rest, so "400-000-0000" becomes "4000000000". A leading "+" is
// dropped too.
QString digitsOf(const QString& text) {
  QString digits;
  for (const QChar c : text)
    if (c >= u'0' && c <= u'9') digits.append(c);
  return digits;
}

// The mutex guards the loaded flag together with the settings, so that the check and the load act
// as one step.
struct Current {
  QMutex mutex;
  bool loaded = false;
  // One object for the whole run, so references handed out stay valid.
  AppSettings settings;
};

Current& current() {
  static Current instance;
  return instance;
}

}  // namespace

// Looks up without inserting. An unknown name and a key configured as empty give the caller the
// same empty text.
QString AppSettings::serviceKey(const QString& name) const {
  const auto found = serviceKeys.find(name);
  return found == serviceKeys.end() ? QString() : found->second;
}

QString AppSettings::paymentGateway() const {
  return paymentGatewayUrl.isEmpty() ? apiBaseUrl + QStringLiteral("/gateway/pay")
                                     : paymentGatewayUrl;
}

AppSettings defaultSettings() {
  AppSettings settings;
  settings.apiBaseUrl = QLatin1String(kLocalBroker);
  settings.realtimeUrl = QLatin1String(kLocalBroker);
  settings.webHost = QLatin1String(kLocalBroker);
  settings.storePageUrl = QLatin1String(kLocalBroker) + QStringLiteral("/store");
  settings.hotLine = QStringLiteral("400-000-0000");
  settings.remittance =
      RemittanceAccount{QStringLiteral("本地测试银行"),        QStringLiteral("本地测试账户"),
                        QStringLiteral("6222000000000000000"), QStringLiteral("本地测试支行"),
                        QStringLiteral("pay@example.com"),     QString()};
  // Every key and id is empty until configured; only the fixed channel and mode texts have
  // values of their own.
  for (const char* key :
       {servicekey::kChatAppKey, servicekey::kPushAppKey, servicekey::kAnalyticsAppKey,
        servicekey::kQQAppId, servicekey::kQQAppKey, servicekey::kWeChatAppId,
        servicekey::kWeChatAppSecret, servicekey::kShareWebSite, servicekey::kWeiboAppKey,
        servicekey::kWeiboRedirectUrl, servicekey::kCrashReportAppId, servicekey::kHotPatchAppKey,
        servicekey::kKeychainAccessGroup, servicekey::kSocialSignWord})
    settings.serviceKeys[QLatin1String(key)] = QString();
  settings.serviceKeys[QLatin1String(servicekey::kPushChannel)] = QStringLiteral("Publish channel");
  settings.serviceKeys[QLatin1String(servicekey::kAnalyticsChannel)] = QStringLiteral("appstore");
  settings.serviceKeys[QLatin1String(servicekey::kPaymentMode)] = QStringLiteral("00");
  // Must come after hotLine is set, since the digits are derived from it.
  settings.hotLineDigits = digitsOf(settings.hotLine);
  return settings;
}

// Returns complete settings even on failure, because it starts from the defaults and the reader
// changes single fields. An unreadable file, broken JSON and valid JSON whose top level is an
// array each end in a warning and the plain defaults.
AppSettings loadSettingsFile(const QString& path) {
  AppSettings settings = defaultSettings();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    logWarning(QStringLiteral("settings: cannot read %1 (%2); using the defaults")
                   .arg(path, file.errorString()));
    return settings;
  }
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) {
    logWarning(QStringLiteral("settings: %1 is not a JSON object (%2); using the defaults")
                   .arg(path, error.error != QJsonParseError::NoError
                                  ? error.errorString()
                                  : QStringLiteral("wrong shape")));
    return settings;
  }
  const QJsonObject root = document.object();
  SettingsReader(path, settings).read(root);
  // A hot line given without its dialling form is dialled by its digits.
  if (!root.contains(QLatin1String("hotLineDigits")))
    settings.hotLineDigits = digitsOf(settings.hotLine);
  return settings;
}

AppSettings loadSettings() {
  QString path = qEnvironmentVariable("QV_SETTINGS");
  // A path from QV_SETTINGS is used without testing that the file exists. If it cannot be read,
  // the defaults apply; settings.json is not tried as a second choice.
  if (path.isEmpty()) {
    const QString inAppData = QDir(paths::appData()).filePath(QStringLiteral("settings.json"));
    if (QFileInfo::exists(inAppData)) path = inAppData;
  }
  AppSettings settings = path.isEmpty() ? defaultSettings() : loadSettingsFile(path);
  // An unset variable and an empty one are treated alike, so an empty value cannot clear an
  // address. A refused one leaves what the file or the defaults gave.
  const auto override = [](const char* variable, QString& into) {
    const QString text = qEnvironmentVariable(variable);
    if (text.isEmpty()) return;
    if (const auto problem = serviceAddressProblem(text)) {
      logWarning(QStringLiteral("settings: %1 %2; ignored").arg(QLatin1String(variable), *problem));
      return;
    }
    into = text;
  };
  override("QV_API_BASE_URL", settings.apiBaseUrl);
  override("QV_REALTIME_URL", settings.realtimeUrl);
  override("QV_WEB_HOST", settings.webHost);
  return settings;
}

const AppSettings& settings() {
  Current& instance = current();
  // The lock is held during the load, so a second thread waits and does not load again. QMutex is
  // not recursive here: code reached from loadSettings() must not call settings(), or it would
  // wait for itself.
  QMutexLocker lock(&instance.mutex);
  if (!instance.loaded) {
    instance.settings = loadSettings();
    instance.loaded = true;
  }
  return instance.settings;
}

void setSettingsForTesting(AppSettings settings) {
  Current& instance = current();
  QMutexLocker lock(&instance.mutex);
  // Assigns into the shared object, so references handed out earlier see the new values.
  instance.settings = std::move(settings);
  // Without this flag the next settings() call would load the file over the given values.
  instance.loaded = true;
}

}  // namespace rt
