#pragma once

#include <QString>
#include <QUrl>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/services/realtime_reference.h"

class QNetworkAccessManager;

namespace svc {

namespace realtime {
class Channel;
}

// What stands behind every RealtimeReference of the program: one channel per observed node,
// the sign-in per database and the online state. The wire protocol is described in
// docs/ARCHITECTURE.md. Main thread only.
class RealtimeService {
 public:
  static RealtimeService& shared();

  RealtimeHandle addObserver(const QUrl& database, const QString& path,
                             RealtimeReference::ValueBlock block);
  void removeObserver(RealtimeHandle handle);

  void authenticate(const QUrl& database, const QString& token,
                    RealtimeReference::AuthCompletion completion);
  void unauthenticate(const QUrl& database);
  // The session of the database's current sign-in.
  std::optional<QString> session(const QUrl& database) const;

  void goOnline();
  void goOffline();
  bool isOnline() const { return online_; }

  // Observers registered on every node.
  int observerCount() const;
  // Streams open or being opened.
  int openStreamCount() const;
  // Closes every stream, forgets every observer and sign-in, drops idle connections; back
  // online.
  void resetForTesting();

  // The connections of streams: a few streams per network manager, so that the per-host
  // connection limit of one manager never holds a stream back.
  QNetworkAccessManager* acquireStreamManager();
  void releaseStreamManager(QNetworkAccessManager* manager);

 private:
  RealtimeService();

  struct SignIn {
    unsigned long long generation = 0;
    std::optional<QString> session;
  };
  using ChannelKey = std::pair<QString, QString>;  // database, node path

  static QString databaseKey(const QUrl& database);
  void restartStreamsReadingWith(const QUrl& database, const QString& session);
  void sendUnauth(const QUrl& database, const QString& session);
  // A copy: restarting or closing a channel may run code that changes the map.
  std::vector<std::shared_ptr<realtime::Channel>> allChannels() const;

  std::map<ChannelKey, std::shared_ptr<realtime::Channel>> channels_;
  std::map<RealtimeHandle, ChannelKey> observerChannels_;
  std::map<QString, SignIn> signIns_;
  RealtimeHandle nextHandle_ = 1;
  bool online_ = true;

  std::unique_ptr<QNetworkAccessManager> requests_;
  std::vector<std::pair<std::unique_ptr<QNetworkAccessManager>, int>> streamManagers_;
};

}  // namespace svc
