/*
 * Builds the version requests, each carrying the built-in version as a parameter, and hands them
 * with their three callbacks to GET. The hot-update entry points take another path: each ends in
 * refuse, which writes a log line and does nothing else.
 */
#include "app/core/QVVersionTool.h"

#include "app/core/QVBaseTool+Requests.h"
#include "platform/runtime/log.h"
#include "platform/runtime/settings.h"

// The callbacks are moved into GET, so nothing here may use them after that call.
void QVVersionTool::checkVersionsWithSuccess(Success<QVCheckVersion> success, Failure failure,
                                             Completion completion) {
  net::Params parameters;
  parameters.insert(QStringLiteral("s"), QStringLiteral("ios"));
  parameters.insert(QStringLiteral("version"), rt::settings().builtInVersion);
  GET<QVCheckVersion>(QStringLiteral("/api/v2/check_versions"), {}, parameters, std::move(success),
                      std::move(failure), std::move(completion));
}

void QVUpdaterTool::remoteMainJSMD5withSuccess(Success<QVUpdater> success, Failure failure,
                                               Completion completion) {
  net::Params parameters;
  parameters.insert(QStringLiteral("version"), rt::settings().builtInVersion);
  GET<QVUpdater>(QString(), {}, parameters, std::move(success), std::move(failure),
                 std::move(completion));
}

namespace {
// The operation name is read as Latin-1 and only fills the placeholder in the log line.
void refuse(const char* operation) {
  rt::logInfo(QStringLiteral("hot update %1: switched off, no script is fetched or run")
                  .arg(QLatin1String(operation)));
}
}  // namespace

void HotUpdater::start() {
  refuse("start");
}
void HotUpdater::sync() {
  refuse("sync");
}
void HotUpdater::testScriptInBundle() {
  refuse("testScriptInBundle");
}
