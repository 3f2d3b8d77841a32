#pragma once

#include <QString>
#include <map>

namespace rt {

// Names of the outside services' keys and ids in AppSettings::serviceKeys.
namespace servicekey {
inline constexpr char kChatAppKey[] = "chat.appKey";
inline constexpr char kPushAppKey[] = "push.appKey";
inline constexpr char kPushChannel[] = "push.channel";
inline constexpr char kAnalyticsAppKey[] = "analytics.appKey";  // also the share service's key
inline constexpr char kAnalyticsChannel[] = "analytics.channel";
inline constexpr char kQQAppId[] = "qq.appId";
inline constexpr char kQQAppKey[] = "qq.appKey";
inline constexpr char kWeChatAppId[] = "wechat.appId";
inline constexpr char kWeChatAppSecret[] = "wechat.appSecret";
inline constexpr char kShareWebSite[] = "share.webSite";
inline constexpr char kWeiboAppKey[] = "weibo.appKey";
inline constexpr char kWeiboRedirectUrl[] = "weibo.redirectUrl";
inline constexpr char kCrashReportAppId[] = "crashReport.appId";
inline constexpr char kPaymentMode[] = "payment.mode";
inline constexpr char kHotPatchAppKey[] = "hotPatch.appKey";
inline constexpr char kKeychainAccessGroup[] = "keychain.accessGroup";
inline constexpr char kSocialSignWord[] = "social.signWord";
}  // namespace servicekey

// The receiving accounts shown on the remittance slips.
struct RemittanceAccount {
  QString bankName;
  QString accountName;    // the account holder
  QString accountNumber;  // digits only
  QString branch;
  QString alipayAccount;
  QString qrImage;  // a picture file of the receiving QR code; empty: the app's own drawing
};

// Everything the app takes from configuration. docs/SETTINGS.md lists every key of the settings
// file with its default. Keys and secrets are never logged. The service addresses (apiBaseUrl,
// realtimeUrl, webHost), the store page and the payment gateway are https, or plain http only to
// this machine (localhost, 127.0.0.0/8, ::1); any other address is logged and the default kept.
struct AppSettings {
  QString apiBaseUrl;
  QString realtimeUrl;
  QString webHost;
  QString storePageUrl;  // the app's page in the app store, opened by the update alerts
  // Where the payment plug-in sends a confirmed payment; empty: paymentGateway()'s default.
  QString paymentGatewayUrl;
  QString builtInVersion = QStringLiteral("1.5.0");
  QString hotLine;        // display form
  QString hotLineDigits;  // dialled as "tel:<digits>"
  RemittanceAccount remittance;
  QString screenProfile = QStringLiteral("375x667");
  QString systemVersion = QStringLiteral("10.3");
  QString modelIdentifier = QStringLiteral("iPhone9,1");
  bool pushProduction = false;
  double requestDeadline = 120;  // seconds a request may take from start to last byte
  // The phone's answers that the desktop has no source for.
  bool notificationsAllowed = true;  // the user allows the app's notifications
  bool cameraAvailable = true;
  bool weChatInstalled = true;  // the WeChat app is there to sign in with
  QString cameraAuthorization =
      QStringLiteral("notDetermined");  // or restricted, denied, authorized
  QString photoLibraryFolder;  // where the image picker finds pictures; empty: the user's pictures
  std::map<QString, QString> serviceKeys;

  // The value under one of the servicekey names; empty when not configured.
  QString serviceKey(const QString& name) const;
  // The payment gateway's address: paymentGatewayUrl, else apiBaseUrl + "/gateway/pay".
  QString paymentGateway() const;
};

// The built-in defaults: the local broker on 127.0.0.1:8787 and empty keys.
AppSettings defaultSettings();
// Reads the settings as the program does at start: the file named by QV_SETTINGS, else
// settings.json in the app-data folder when present, else the defaults; then the overrides
// QV_API_BASE_URL, QV_REALTIME_URL and QV_WEB_HOST. A bad file is logged and the defaults are
// used.
AppSettings loadSettings();
AppSettings loadSettingsFile(const QString& path);

// The settings of this run, loaded once on first use.
const AppSettings& settings();
void setSettingsForTesting(AppSettings settings);

}  // namespace rt
