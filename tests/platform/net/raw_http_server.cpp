/*
 * Answers each connection once with fixed bytes, driven by Qt signals. Incoming data is gathered
 * per socket until the blank line, then answer writes the bytes and closes the socket or keeps it
 * in held_.
 */
#include "raw_http_server.h"

#include <QTcpSocket>
#include <memory>

namespace nettest {

RawHttpServer::RawHttpServer(QByteArray bytes, AfterAnswer after)
    : answer_(std::move(bytes)), after_(after) {
  server_.listen(QHostAddress::LocalHost);
  QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      auto request = std::make_shared<QByteArray>();
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
        request->append(socket->readAll());
        // Requests here carry no body: the blank line ends one.
        if (request->contains("\r\n\r\n")) answer(socket);
      });
    }
  });
}

// Sockets belong to server_, which is destroyed after this body, so the pointers are still valid
// here.
RawHttpServer::~RawHttpServer() {
  for (QTcpSocket* socket : held_)
    socket->abort();
}

QUrl RawHttpServer::baseUrl() const {
  return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()));
}

void RawHttpServer::answer(QTcpSocket* socket) {
  // Without this, data arriving later would trigger a second answer.
  QObject::disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
  socket->write(answer_);
  socket->flush();
  ++answered_;
  if (after_ == AfterAnswer::Close) {
    socket->disconnectFromHost();
  } else {
    held_.push_back(socket);
  }
}

}  // namespace nettest
