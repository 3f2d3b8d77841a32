#include "tools/broker/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <string>

namespace broker {
namespace {

constexpr std::size_t kLongestRequestLine = 8192;

bool waitFor(int sock, short events, time_t seconds, time_t microseconds) {
  pollfd descriptor{sock, events, 0};
  const int timeout = static_cast<int>(seconds * 1000 + microseconds / 1000);
  int ready = 0;
  do {
    ready = ::poll(&descriptor, 1, timeout);
  } while (ready < 0 && errno == EINTR);
  return ready > 0 && (descriptor.revents & (events | POLLHUP | POLLERR)) != 0;
}

void addressOf(int sock, bool peer, std::string& ip, int& port) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  const int result = peer ? ::getpeername(sock, reinterpret_cast<sockaddr*>(&address), &length)
                          : ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
  if (result != 0) return;
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
    ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
    port = ntohs(v4->sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
    ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
    port = ntohs(v6->sin6_port);
  }
  ip = text;
}

// The connection's socket as the library reads and writes it, with the request line rewritten
// before the library sees it.
class ConnectionStream final : public httplib::Stream {
 public:
  ConnectionStream(socket_t sock, time_t readSeconds, time_t readMicroseconds, time_t writeSeconds,
                   time_t writeMicroseconds)
      : sock_(sock),
        readSeconds_(readSeconds),
        readMicroseconds_(readMicroseconds),
        writeSeconds_(writeSeconds),
        writeMicroseconds_(writeMicroseconds) {}

  bool is_readable() const override {
    return pending_ < head_.size() || waitFor(sock_, POLLIN, readSeconds_, readMicroseconds_);
  }
  bool is_writable() const override {
    if (!waitFor(sock_, POLLOUT, writeSeconds_, writeMicroseconds_)) return false;
    // A peer that closed its end reads as end of file.
    char probe = 0;
    const ssize_t peeked = ::recv(sock_, &probe, 1, MSG_PEEK | MSG_DONTWAIT);
    return peeked != 0;
  }

  ssize_t read(char* ptr, size_t size) override {
    if (!headRead_) readHead();
    if (pending_ < head_.size()) {
      const std::size_t count = std::min(size, head_.size() - pending_);
      std::copy_n(head_.data() + pending_, count, ptr);
      pending_ += count;
      return static_cast<ssize_t>(count);
    }
    if (!waitFor(sock_, POLLIN, readSeconds_, readMicroseconds_)) return -1;
    ssize_t received = 0;
    do {
      received = ::recv(sock_, ptr, size, 0);
    } while (received < 0 && errno == EINTR);
    return received;
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (!waitFor(sock_, POLLOUT, writeSeconds_, writeMicroseconds_)) return -1;
    ssize_t sent = 0;
    do {
      sent = ::send(sock_, ptr, size, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    addressOf(sock_, true, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    addressOf(sock_, false, ip, port);
  }
  socket_t socket() const override { return sock_; }

 private:
  // Reads up to the end of the request line (a byte at a time, so nothing after it is taken
  // from the socket) and keeps it rewritten.
  void readHead() {
    headRead_ = true;
    std::string line;
    while (line.size() < kLongestRequestLine) {
      if (!waitFor(sock_, POLLIN, readSeconds_, readMicroseconds_)) break;
      char byte = 0;
      ssize_t received = 0;
      do {
        received = ::recv(sock_, &byte, 1, 0);
      } while (received < 0 && errno == EINTR);
      if (received <= 0) break;
      line.push_back(byte);
      if (byte == '\n') break;
    }
    head_ = escapeExtraQuestionMarks(line);
  }

  socket_t sock_;
  time_t readSeconds_;
  time_t readMicroseconds_;
  time_t writeSeconds_;
  time_t writeMicroseconds_;
  bool headRead_ = false;
  std::string head_;
  std::size_t pending_ = 0;
};

}  // namespace

std::string escapeExtraQuestionMarks(const std::string& requestLine) {
  const std::size_t targetStart = requestLine.find(' ');
  if (targetStart == std::string::npos) return requestLine;
  const std::size_t targetEnd = requestLine.find(' ', targetStart + 1);
  const std::size_t query = requestLine.find('?', targetStart + 1);
  if (query == std::string::npos || (targetEnd != std::string::npos && query > targetEnd))
    return requestLine;
  std::string rewritten = requestLine.substr(0, query + 1);
  const std::size_t end = targetEnd == std::string::npos ? requestLine.size() : targetEnd;
  for (std::size_t i = query + 1; i < end; ++i) {
    if (requestLine[i] == '?')
      rewritten += "%3F";
    else
      rewritten += requestLine[i];
  }
  rewritten += requestLine.substr(end);
  return rewritten;
}

bool HttpServer::process_and_close_socket(socket_t sock) {
  ConnectionStream stream(sock, read_timeout_sec_, read_timeout_usec_, write_timeout_sec_,
                          write_timeout_usec_);
  bool closed = false;
  const bool served = waitFor(sock, POLLIN, keep_alive_timeout_sec_, 0) &&
                      process_request(stream, true, closed, nullptr);
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return served;
}

}  // namespace broker
