/*
 * Checks how the crash box starts the crash reporter and what text it attaches to a report. The
 * fixture gives each test its own defaults file, a known app id in the settings and a reset
 * reporter. open() is then judged by the setup the reporter recorded, and the attachment both by a
 * direct call and by a report that goes through the uncaught-exception path. The reporter and
 * settings are shared, process-wide state, so the destructor puts them back.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <stdexcept>

#include "app/session/QVLoginKeys.h"
#include "app/shell/CrashBox.h"
#include "platform/runtime/device.h"
#include "platform/runtime/settings.h"
#include "platform/runtime/user_defaults.h"
#include "platform/services/crash_reports.h"
#include "platform/services/uncaught_exceptions.h"
#include "tests/support/test_env.h"

namespace {

class CrashBoxTest : public ::testing::Test {
 protected:
  // The settings are copied before anything is changed, since the destructor hands this copy back
  // for the tests that follow.
  CrashBoxTest() : saved(rt::settings()) {
    rt::UserDefaults::resetForTesting(scratch.file(QStringLiteral("defaults.json")));
    rt::AppSettings settings = saved;
    settings.serviceKeys[rt::servicekey::kCrashReportAppId] = QStringLiteral("d6a0b83e25");
    rt::setSettingsForTesting(settings);
    svc::CrashReports::shared().resetForTesting();
  }
  ~CrashBoxTest() override {
    svc::CrashReports::shared().resetForTesting();
    rt::setSettingsForTesting(saved);
  }

  testenv::ScratchDir scratch;
  rt::AppSettings saved;
};

TEST_F(CrashBoxTest, ThereIsOneBox) {
  EXPECT_EQ(CrashBox::shareCrashBox(), CrashBox::shareCrashBox());
  EXPECT_TRUE(CrashBox::shareCrashBox());
}

TEST_F(CrashBoxTest, OpenStartsTheReporterWithItsSettingsAndTheUserOfTheLaunch) {
  struct Case {
    bool signedIn;
    std::optional<QString> storedUserID;
    QString expectedUser;
  };
  const QString device = rt::Device::current().name();
  // The stored id counts only together with the signed-in flag. An id left over while signed out,
  // or a signed-in flag without an id, both fall back to the device name.
  const Case cases[] = {
      {false, std::nullopt, device},
      {true, QStringLiteral("10001"), QStringLiteral("10001")},
      {false, QStringLiteral("10001"), device},
      {true, std::nullopt, device},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expectedUser.toStdString());
    // Without a reset per round, the setup recorded by the previous case could satisfy the checks
    // of this one.
    svc::CrashReports::shared().resetForTesting();
    rt::UserDefaults::standard().setBool(QVLoginKeys::kLoginState, c.signedIn);
    rt::UserDefaults::standard().setString(QVLoginKeys::kUserID, c.storedUserID);
    CrashBox::shareCrashBox()->open();

    const auto& setup = svc::CrashReports::shared().setup();
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->appId, QStringLiteral("d6a0b83e25"));
    EXPECT_TRUE(setup->stallMonitor);
    EXPECT_EQ(setup->stallTimeoutSeconds, 3);
    EXPECT_TRUE(setup->detectUnexpectedTermination);
    EXPECT_EQ(setup->reportLogLevel, 2);
    EXPECT_EQ(setup->userIdentifier, c.expectedUser);
    // The setup holds its delegate weakly, so it has to be locked before it can be compared with
    // the shared box.
    EXPECT_EQ(setup->delegate.lock(), CrashBox::shareCrashBox());
  }
}

TEST_F(CrashBoxTest, TheAttachmentNamesTheSourceTheOperationAndTheException) {
  // The source line is matched as any digits, so edits that move code in the crash box don't break
  // the test. Group 1 captures the text after the prefix.
  const QRegularExpression format(
      QStringLiteral(R"(^\(CrashBox\.cpp:\d+\) -\[CrashBox attachmentForException:\] (.*)$)"));
  const auto attachment = [](std::exception_ptr exception) {
    return CrashBox::shareCrashBox()->attachmentForException(svc::describeException(exception));
  };
  const QRegularExpressionMatch described =
      format.match(attachment(std::make_exception_ptr(std::runtime_error("boom %1 %2"))));
  ASSERT_TRUE(described.hasMatch());
  // The message contains %1 and %2 because QString::arg would replace such markers if the text
  // were used as a format; they must come through untouched.
  EXPECT_EQ(described.captured(1), QStringLiteral("boom %1 %2")) << "taken as it is";
  // A thrown int has no what() text, so its type name is expected in place of a message.
  EXPECT_EQ(format.match(attachment(std::make_exception_ptr(7))).captured(1),
            QStringLiteral("int"));

  // The second half takes the whole route: open() hooks the box to the reporter, and the reported
  // exception must arrive as one record with an attachment of the same form.
  CrashBox::shareCrashBox()->open();
  svc::reportUncaughtExceptionForTesting(std::make_exception_ptr(std::runtime_error("late")));
  const auto reports = svc::CrashReports::shared().recordedReports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(format.match(reports[0].attachment).hasMatch())
      << reports[0].attachment.toStdString();
}

}  // namespace
