/*
 * Fills in the crash reporter's setup and starts it with the single CrashBox as its delegate. The
 * sign-in record is read once, in open.
 */
#include "app/shell/CrashBox.h"

#include "app/session/QVLogin.h"
#include "app/session/QVLoginKeys.h"
#include "platform/runtime/device.h"
#include "platform/runtime/settings.h"
#include "platform/runtime/user_defaults.h"
#include "platform/services/uncaught_exceptions.h"

namespace {

// A stored id counts only while the login flag is set; a missing or empty one falls through to the
// device's name.
QString userIdentifier() {
  if (QVLogin::isLoginState()) {
    const std::optional<QString> userID = rt::UserDefaults::standard().string(QVLoginKeys::kUserID);
    if (userID && !userID->isEmpty()) return *userID;
  }
  return rt::Device::current().name();
}

}  // namespace

std::shared_ptr<CrashBox> CrashBox::shareCrashBox() {
  // The private constructor rules out make_shared, hence the plain new.
  static const std::shared_ptr<CrashBox> instance(new CrashBox);
  return instance;
}

void CrashBox::open() {
  svc::CrashReportsSetup setup;
  setup.appId = rt::settings().serviceKey(rt::servicekey::kCrashReportAppId);
  setup.stallMonitor = true;
  setup.stallTimeoutSeconds = 3;
  setup.detectUnexpectedTermination = true;
  setup.reportLogLevel = 2;
  setup.userIdentifier = userIdentifier();
  setup.delegate = shareCrashBox();
  svc::CrashReports::shared().start(setup);
}

// The file and line are those of this method, not of the place where the exception was raised.
QString CrashBox::attachmentForException(const svc::UncaughtException& exception) {
  // The file's name only (__FILE__ would put the checkout's path into the object).
  return QStringLiteral("(%1:%2) %3 %4")
      .arg(QLatin1String(__FILE_NAME__))
      .arg(__LINE__)
      .arg(QStringLiteral("-[CrashBox attachmentForException:]"), exception.description());
}
