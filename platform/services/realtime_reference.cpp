/*
 * Turns a URL into a database address and a node path, and forwards sign-in, observing and online
 * state to the shared RealtimeService with them. A reference itself keeps only the handles it
 * registered, which removeAllObservers uses.
 */
#include "platform/services/realtime_reference.h"

#include <algorithm>

#include "platform/services/realtime_service.h"
#include "platform/services/realtime_tree.h"

namespace svc {

// An invalid URL still yields a reference, with an empty database address. A URL without a port
// gives -1, which leaves the port unset.
std::shared_ptr<RealtimeReference> RealtimeReference::withUrl(const QString& url) {
  const QUrl parsed(url, QUrl::StrictMode);
  QUrl database;
  if (parsed.isValid()) {
    database.setScheme(parsed.scheme());
    database.setHost(parsed.host());
    database.setPort(parsed.port());
  }
  return std::shared_ptr<RealtimeReference>(
      new RealtimeReference(std::move(database), realtime::normalizedPath(parsed.path())));
}

RealtimeReference::RealtimeReference(QUrl database, QString path)
    : database_(std::move(database)), path_(std::move(path)) {}

// The child starts with no handles, so removeAllObservers on the parent leaves the child's
// observers in place.
std::shared_ptr<RealtimeReference> RealtimeReference::child(const QString& path) const {
  return std::shared_ptr<RealtimeReference>(
      new RealtimeReference(database_, realtime::joinPath(path_, path)));
}

QString RealtimeReference::key() const {
  return realtime::lastKey(path_);
}

QString RealtimeReference::url() const {
  QUrl url = database_;
  // path_ has no leading slash; the root's "" becomes "/".
  url.setPath(QLatin1Char('/') + path_);
  return url.toString();
}

void RealtimeReference::authWithCustomToken(const QString& token, AuthCompletion completion) {
  RealtimeService::shared().authenticate(database_, token, std::move(completion));
}

void RealtimeReference::unauth() {
  RealtimeService::shared().unauthenticate(database_);
}

RealtimeHandle RealtimeReference::observeValue(ValueBlock block) {
  const RealtimeHandle handle =
      RealtimeService::shared().addObserver(database_, path_, std::move(block));
  handles_.push_back(handle);
  return handle;
}

// Also works for a handle another reference registered: nothing is erased here, but the service is
// still asked to remove it.
void RealtimeReference::removeObserverWithHandle(RealtimeHandle handle) {
  std::erase(handles_, handle);
  RealtimeService::shared().removeObserver(handle);
}

void RealtimeReference::removeAllObservers() {
  // The list is emptied before the first removal, so the loop runs over its own copy.
  for (const RealtimeHandle handle : std::exchange(handles_, {}))
    RealtimeService::shared().removeObserver(handle);
}

void RealtimeReference::goOnline() {
  RealtimeService::shared().goOnline();
}

void RealtimeReference::goOffline() {
  RealtimeService::shared().goOffline();
}

}  // namespace svc
