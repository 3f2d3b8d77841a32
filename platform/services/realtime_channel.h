#pragma once

#include <QString>
#include <QUrl>
#include <boost/json/fwd.hpp>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/services/realtime_event_stream.h"
#include "platform/services/realtime_node.h"
#include "platform/services/realtime_reference.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace rt {
class Timer;
}

namespace svc::realtime {

// The observers of one node and the event stream that serves them. The stream starts with the
// node's whole value and then carries every change as a "put" event; the channel keeps the
// node's value up to date and hands a snapshot to every observer after each event. A stream
// that ends or fails is reopened after a back-off that doubles from kFirstRetryDelay up to
// kMaxRetryDelay and starts over once a new stream has delivered the node's value.
class Channel : public std::enable_shared_from_this<Channel> {
 public:
  static constexpr double kFirstRetryDelay = 0.5;
  static constexpr double kMaxRetryDelay = 30;

  Channel(QUrl database, QString path);
  ~Channel();
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;

  void addObserver(RealtimeHandle handle, RealtimeReference::ValueBlock block);
  // Answers whether the observer was one of this channel's.
  bool removeObserver(RealtimeHandle handle);
  bool hasObservers() const { return !observers_.empty(); }

  // Opens the stream unless one is open or a retry is waiting.
  void open();
  // Opens a new stream now, whatever the back-off says.
  void restart();
  // Closes the stream and forgets a waiting retry.
  void close();
  bool isStreaming() const { return reply_ != nullptr; }
  // The sign-in session the open stream reads with.
  const std::optional<QString>& session() const { return session_; }

 private:
  struct Observer {
    RealtimeReference::ValueBlock block;
    bool awaitingValue = true;
  };

  void connect();
  void checkResponse();
  void readEvents();
  void streamEnded();
  void handleEvent(const ServerSentEvent& event);
  void applyPut(const QByteArray& data);
  RealtimeSnapshot snapshot() const;
  void deliverToAll();
  void deliverFirstValue(RealtimeHandle handle);
  void dropStream();
  void failAndRetry(const QString& reason);
  void scheduleRetry();

  QUrl database_;
  QString path_;
  QString key_;
  // By handle; handles grow with each registration, so this is also the order of delivery.
  std::map<RealtimeHandle, Observer> observers_;

  QNetworkReply* reply_ = nullptr;
  QNetworkAccessManager* manager_ = nullptr;
  unsigned long long attempt_ = 0;  // callbacks of an older stream are ignored
  bool responseChecked_ = false;
  std::optional<QString> session_;
  EventStreamParser parser_;

  NodeValue value_;
  const std::shared_ptr<ChildRecordReading> childRecordReading_ =
      std::make_shared<ChildRecordReading>();
  bool live_ = false;  // value_ is what the open stream says
  int failures_ = 0;
  std::shared_ptr<rt::Timer> retry_;
  bool reportedInvalidUrl_ = false;
};

}  // namespace svc::realtime
