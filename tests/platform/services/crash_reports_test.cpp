/*
 * Checks how exceptions are described, how the shared crash reporter records and logs them, and
 * how uncaught ones reach it. Reports enter through reportError, reportException or the
 * uncaught-exception path and come out in recordedReports and in the log, so the tests look at
 * both ends. An accepted start supplies the delegate that adds attachments to exception reports,
 * and uncaught exceptions are recorded after that point. The reporter is one object for the whole
 * process, so it has to be reset around the tests that use it. The last test lets a child process
 * really die, because termination cannot be observed from inside.
 */
#include "platform/services/crash_reports.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/runtime/log.h"
#include "platform/services/uncaught_exceptions.h"

namespace {

using svc::CrashReport;
using svc::CrashReports;

// Not derived from std::exception, so there is no what() to take a reason from and the type name
// has to serve as the description.
struct Oddity {};

// Echoes the description it was asked about, so an attachment such as "seen boom" shows both that
// the delegate was called and for which exception.
class FixedAttachment : public svc::CrashReportsDelegate {
 public:
  QString attachmentForException(const svc::UncaughtException& exception) override {
    return QStringLiteral("seen ") + exception.description();
  }
};

// The reporter outlives every test object, so it is reset on both sides: before, against state
// left by other tests, and after, so that no started reporter stays behind.
class CrashReportsTest : public ::testing::Test {
 protected:
  CrashReportsTest() { reports.resetForTesting(); }
  ~CrashReportsTest() override { reports.resetForTesting(); }

  // The two numbers differ, so a mix-up of the timeout and the log level would show in the checks.
  // The delegate is the fixture's own and is not created here.
  svc::CrashReportsSetup setup(const QString& appId) {
    svc::CrashReportsSetup setup;
    setup.appId = appId;
    setup.stallMonitor = true;
    setup.stallTimeoutSeconds = 3;
    setup.reportLogLevel = 2;
    setup.userIdentifier = QStringLiteral("10001");
    setup.delegate = delegate;
    return setup;
  }

  CrashReports& reports = CrashReports::shared();
  // Dropping this pointer is how a test releases the delegate; the reporter is expected not to
  // keep it alive.
  std::shared_ptr<FixedAttachment> delegate = std::make_shared<FixedAttachment>();
};

TEST(UncaughtExceptionTest, ExceptionsAreDescribedByTypeAndReason) {
  struct Case {
    std::exception_ptr exception;
    QString name;
    QString reason;
    QString description;
  };
  // The description is the reason when there is one and the type name otherwise: "boom" for the
  // runtime_error, "int" for the thrown 42. A null pointer gives three empty strings. The names
  // are demangled spellings as GCC and Clang give them, so they depend on the toolchain.
  const Case cases[] = {
      {std::make_exception_ptr(std::runtime_error("boom")), "std::runtime_error", "boom", "boom"},
      {std::make_exception_ptr(std::out_of_range("index 9")), "std::out_of_range", "index 9",
       "index 9"},
      {std::make_exception_ptr(Oddity{}), "(anonymous namespace)::Oddity", "",
       "(anonymous namespace)::Oddity"},
      {std::make_exception_ptr(42), "int", "", "int"},
      {nullptr, "", "", ""},
  };
  for (const Case& c : cases) {
    const svc::UncaughtException described = svc::describeException(c.exception);
    EXPECT_EQ(described.name, c.name);
    EXPECT_EQ(described.reason, c.reason);
    EXPECT_EQ(described.description(), c.description);
  }
}

// Nothing calls start here: reports made by hand are recorded and logged even without a setup,
// unlike uncaught exceptions.
TEST_F(CrashReportsTest, ReportsAreRecordedAndLogged) {
  rt::LogCapture log;
  reports.reportError("net.transport", 99, "Connection refused");
  reports.reportException("std::exception", "bad_alloc");
  const auto recorded = reports.recordedReports();
  // An assertion rather than an expectation, because the indexing below would run past the end of
  // a shorter list.
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(recorded[0].kind, svc::CrashReport::Kind::Error);
  EXPECT_EQ(recorded[0].code, 99);
  EXPECT_EQ(recorded[1].kind, svc::CrashReport::Kind::Exception);
  EXPECT_EQ(recorded[1].message, "bad_alloc");
  EXPECT_TRUE(log.contains("Connection refused"));
}

// Three starts in a row: one without an id is refused, the next is accepted, and the third is
// ignored because the reporter is already running.
TEST_F(CrashReportsTest, StartingNeedsAnAppIdHappensOnceAndNeverLogsTheIdOrTheUser) {
  rt::LogCapture log;
  reports.start(setup(QString()));
  EXPECT_FALSE(reports.isStarted());
  EXPECT_TRUE(log.contains("no app id configured"));

  reports.start(setup(QStringLiteral("d6a0b83e25")));
  ASSERT_TRUE(reports.isStarted());
  EXPECT_EQ(reports.setup()->stallTimeoutSeconds, 3);
  EXPECT_EQ(reports.setup()->reportLogLevel, 2);
  // The setup asks for stall monitoring, but the log has to say that it does not take place.
  EXPECT_TRUE(log.contains("not watched on this machine")) << "no monitoring is claimed";
  auto second = setup(QStringLiteral("another"));
  reports.start(second);
  EXPECT_EQ(reports.setup()->appId, QStringLiteral("d6a0b83e25"));
  // Checked last, so the capture covers all three starts. "10001" is the user identifier that
  // setup() fills in.
  EXPECT_FALSE(log.contains("d6a0b83e25"));
  EXPECT_FALSE(log.contains("10001"));
}

TEST_F(CrashReportsTest, ExceptionReportsCarryTheDelegatesAttachmentOnceStarted) {
  reports.reportException(QStringLiteral("std::exception"), QStringLiteral("before"));
  reports.start(setup(QStringLiteral("d6a0b83e25")));
  reports.reportError(QStringLiteral("net.transport"), 5, QStringLiteral("closed"));
  reports.reportException(QStringLiteral("std::exception"), QStringLiteral("after"));
  {
    // Opened just around the uncaught exception, so the expected line cannot come from the earlier
    // reports. It is built from the type, the reason and, after the bar, the delegate's
    // attachment.
    rt::LogCapture log;
    svc::reportUncaughtExceptionForTesting(std::make_exception_ptr(std::runtime_error("boom")));
    EXPECT_TRUE(
        log.contains("crash report: uncaught exception std::runtime_error: boom | seen "
                     "boom"));
  }

  const std::vector<CrashReport> recorded = reports.recordedReports();
  // The indexes follow the order of the calls: 0 before the start, 1 the error, 2 the exception
  // after the start, 3 the uncaught one.
  ASSERT_EQ(recorded.size(), 4u);
  EXPECT_EQ(recorded[0].attachment, QString()) << "no delegate before the start";
  EXPECT_EQ(recorded[1].kind, CrashReport::Kind::Error);
  EXPECT_EQ(recorded[1].attachment, QString()) << "errors carry none";
  EXPECT_EQ(recorded[2].attachment, QStringLiteral("seen after"));
  EXPECT_EQ(recorded[3].kind, CrashReport::Kind::UncaughtException);
  // For an uncaught exception the type name takes the place of the domain.
  EXPECT_EQ(recorded[3].domain, QStringLiteral("std::runtime_error"));
  EXPECT_EQ(recorded[3].attachment, QStringLiteral("seen boom"));

  delegate.reset();
  reports.reportException(QStringLiteral("std::exception"), QStringLiteral("gone"));
  EXPECT_EQ(reports.recordedReports().back().attachment, QString())
      << "a released delegate is not asked";
}

TEST_F(CrashReportsTest, UncaughtExceptionsAreNotReportedBeforeTheStart) {
  svc::reportUncaughtExceptionForTesting(std::make_exception_ptr(std::runtime_error("early")));
  EXPECT_TRUE(reports.recordedReports().empty());
}

TEST(UncaughtExceptionTest, AnObserverThatThrowsDoesNotStopTheOthers) {
  // Observers stay for the whole run: this one counts into memory it shares.
  const auto later = std::make_shared<int>(0);
  // Stays registered after this test, so later uncaught exceptions in the same process meet this
  // throwing observer too.
  svc::addUncaughtExceptionObserver(
      [](const svc::UncaughtException&) { throw std::logic_error("observer failed"); });
  // Captures the shared pointer by value, so the counter outlives the test along with the
  // observer.
  svc::addUncaughtExceptionObserver([later](const svc::UncaughtException&) { ++*later; });
  svc::reportUncaughtExceptionForTesting(std::make_exception_ptr(std::runtime_error("x")));
  EXPECT_EQ(*later, 1);
}

// The exception leaves through a noexcept caller, which makes the C++ runtime call std::terminate
// instead of unwinding to a handler.
[[noreturn]] void raise() {
  throw std::runtime_error("escaped");
}

// As an event handler does when an exception reaches the event loop.
void throwThroughNoexcept() noexcept {
  raise();
}

TEST(UncaughtExceptionDeathTest, AnExceptionThatEndsTheProgramIsReportedFirst) {
  // This style starts the test binary afresh for the child instead of going on from a bare fork,
  // which matters when the parent may already have threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The reporter is set up inside the statement, so this happens in the child that dies. The
  // delegate is still a live local when the report is made, as the block is never left. The bar in
  // the pattern is escaped because it is a regular expression: unescaped it would mean "either
  // side", and half of the line would be enough to match.
  EXPECT_DEATH(
      {
        auto delegate = std::make_shared<FixedAttachment>();
        svc::CrashReportsSetup setup;
        setup.appId = QStringLiteral("d6a0b83e25");
        setup.delegate = delegate;
        CrashReports::shared().resetForTesting();
        CrashReports::shared().start(setup);
        throwThroughNoexcept();
      },
      "crash report: uncaught exception std::runtime_error: escaped \\| seen escaped");
}

}  // namespace
