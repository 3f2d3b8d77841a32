#pragma once

#include <QString>
#include <QUrl>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/services/realtime_snapshot.h"

namespace svc {

inline constexpr char kRealtimeErrorDomain[] = "svc.realtime";

enum RealtimeErrorCode : int {
  kRealtimeInvalidUrl = 1,    // the reference's address is not an http or https address
  kRealtimeInvalidToken = 2,  // the token is empty or the database refused it
  kRealtimeNetwork = 3,       // no answer, or an answer that is not one the protocol allows
  kRealtimeCancelled = 4,     // a later sign-in or a sign-out replaced this sign-in
};

struct RealtimeError {
  int code = 0;
  QString message;  // never holds a token or a session
};

// The result of a sign-in: the user id the database knows the token's holder by.
struct RealtimeAuthData {
  QString uid;
};

using RealtimeHandle = std::uint64_t;

// A location in the realtime database: the database's address (scheme, host and port) and a
// node path, made from one URL whose path is the node path ("http://host:8787/products/x").
// Observers, the sign-in and the online state belong to the service behind the references;
// references are cheap handles onto it. Main thread only; every callback runs on the main
// queue, never synchronously inside the call that registers it.
class RealtimeReference {
 public:
  using AuthCompletion = std::function<void(const std::optional<RealtimeError>& error,
                                            std::shared_ptr<const RealtimeAuthData> authData)>;
  using ValueBlock = std::function<void(const RealtimeSnapshot& snapshot)>;

  static std::shared_ptr<RealtimeReference> withUrl(const QString& url);

  // The reference `path` below this one (slashes separate keys).
  std::shared_ptr<RealtimeReference> child(const QString& path) const;

  // The database's address without a path.
  const QUrl& databaseUrl() const { return database_; }
  // The node path ("" for the root).
  const QString& path() const { return path_; }
  QString key() const;
  QString url() const;

  // Signs in to this reference's database with a custom token issued by the broker. The
  // completion gets either an error or the sign-in's data. Observers opened afterwards read
  // with the new sign-in.
  void authWithCustomToken(const QString& token, AuthCompletion completion);
  // Ends the sign-in to this reference's database; open streams that read with it reconnect
  // without it.
  void unauth();

  // Calls `block` with the node's current value, then after every change of the node or of
  // anything below it, and again with the current value after every reconnection.
  RealtimeHandle observeValue(ValueBlock block);
  void removeObserverWithHandle(RealtimeHandle handle);
  // Removes the observers registered through this reference object.
  void removeAllObservers();

  // The connection of the whole service: offline closes every stream (observers stay
  // registered), online reopens them and each observer gets the current value again.
  static void goOnline();
  static void goOffline();

 private:
  RealtimeReference(QUrl database, QString path);

  QUrl database_;
  QString path_;
  std::vector<RealtimeHandle> handles_;
};

}  // namespace svc
