// Serves the broker's demo data on a loopback port until interrupted:
//   broker_demo [--port N]      (8787 by default: the address the app's settings expect)
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "tools/broker/realtime_demo.h"
#include "tools/broker/server.h"
#include "tools/broker/store.h"

namespace {

constexpr int kDefaultPort = 8787;

int parsePort(int argc, char** argv) {
  int port = kDefaultPort;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
      char* end = nullptr;
      const long value = std::strtol(argv[++i], &end, 10);
      if (!end || *end != '\0' || value < 1 || value > 65535) return -1;
      port = int(value);
    } else {
      return -1;
    }
  }
  return port;
}

}  // namespace

int main(int argc, char** argv) {
  const int port = parsePort(argc, argv);
  if (port < 0) {
    std::fprintf(stderr, "usage: %s [--port N]\n", argv[0]);
    return 2;
  }

  // The server's threads inherit this mask, so the signals reach sigwait below.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  broker::ServerOptions options;
  options.port = port;
  options.printRequests = true;
  broker::Server server(options);
  if (!server.isRunning()) {
    std::fprintf(stderr,
                 "cannot listen on 127.0.0.1:%d: the port is taken or not ours to use; stop "
                 "what serves there or choose another with --port\n",
                 port);
    return 1;
  }
  std::string user;
  std::string password;
  server.withStore([&](broker::Store& store) {
    user = store.user.name;
    password = store.user.password;
  });
  // A made-up account on a loopback port: its password is meant to be typed in.
  std::printf("broker demo listening on %s (demo user \"%s\", password \"%s\")\n",
              server.baseUrl().c_str(), user.c_str(), password.c_str());
  std::fflush(stdout);

  // Live prices and the demo account move on the realtime stream about once a second.
  const timespec interval{1, 0};
  while (sigtimedwait(&signals, nullptr, &interval) < 0) {
    broker::publishDemoRealtime(server);
  }
  server.stop();
  std::printf("stopped\n");
  return 0;
}
