#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QUrl>
#include <vector>

class QTcpSocket;

namespace nettest {

// A loopback server that answers every request with exactly the bytes it is given, framing
// faults and all, then closes the connection or holds it open without another byte. Runs on
// the main loop.
class RawHttpServer {
 public:
  enum class AfterAnswer { Close, HoldOpen };

  RawHttpServer(QByteArray bytes, AfterAnswer after);
  ~RawHttpServer();

  QUrl baseUrl() const;
  // Requests whose answer has been written so far.
  int answered() const { return answered_; }

 private:
  void answer(QTcpSocket* socket);

  QTcpServer server_;
  QByteArray answer_;
  AfterAnswer after_;
  int answered_ = 0;
  std::vector<QTcpSocket*> held_;
};

}  // namespace nettest
