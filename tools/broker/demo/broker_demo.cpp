// Serves the broker's demo data on a loopback port until interrupted:
//   broker_demo [--port N] [--latest-version X.Y.Z] [--unavailable] [--eurusd-closed]
//               [--settings FILE]
// The port is 8787 by default: the address the app's settings expect. --latest-version
// answers the version check with a newer version (the optional update alert), --unavailable
// answers that this version may no longer be used (the forced one), --eurusd-closed closes the
// EUR/USD market (a new account then starts without the guided tour). The word that signs
// social sign-ins is the app's "social.signWord" setting, read from FILE or else from the
// file QV_SETTINGS names.
#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "tools/broker/realtime_demo.h"
#include "tools/broker/server.h"
#include "tools/broker/store.h"

namespace {

constexpr int kDefaultPort = 8787;

struct Options {
  int port = kDefaultPort;
  std::optional<std::string> latestVersion;
  bool unavailable = false;
  bool eurUsdClosed = false;
  std::string settingsFile;
};

std::optional<Options> parseOptions(int argc, char** argv) {
  Options options;
  if (const char* file = std::getenv("QV_SETTINGS")) options.settingsFile = file;
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--port") == 0 && hasValue) {
      char* end = nullptr;
      const long value = std::strtol(argv[++i], &end, 10);
      if (!end || *end != '\0' || value < 1 || value > 65535) return std::nullopt;
      options.port = int(value);
    } else if (std::strcmp(argv[i], "--latest-version") == 0 && hasValue) {
      options.latestVersion = argv[++i];
    } else if (std::strcmp(argv[i], "--unavailable") == 0) {
      options.unavailable = true;
    } else if (std::strcmp(argv[i], "--eurusd-closed") == 0) {
      options.eurUsdClosed = true;
    } else if (std::strcmp(argv[i], "--settings") == 0 && hasValue) {
      options.settingsFile = argv[++i];
    } else {
      return std::nullopt;
    }
  }
  return options;
}

// The "social.signWord" of the app's settings file; empty, as the app's default, when the
// file or the key is missing.
std::string signWordFrom(const std::string& settingsFile) {
  if (settingsFile.empty()) return {};
  std::ifstream file(settingsFile);
  std::stringstream text;
  text << file.rdbuf();
  boost::system::error_code error;
  const boost::json::value settings = boost::json::parse(text.str(), error);
  if (!file || error || !settings.is_object()) {
    std::fprintf(stderr, "cannot read the settings in %s; social sign-ins use an empty sign word\n",
                 settingsFile.c_str());
    return {};
  }
  const auto* services = settings.get_object().if_contains("services");
  const auto* word = services && services->is_object()
                         ? services->get_object().if_contains("social.signWord")
                         : nullptr;
  return word && word->is_string() ? std::string(word->get_string()) : std::string();
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = parseOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: %s [--port N] [--latest-version X.Y.Z] [--unavailable] "
                 "[--eurusd-closed] [--settings FILE]\n",
                 argv[0]);
    return 2;
  }

  // The server's threads inherit this mask, so the signals reach sigwait below.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  broker::ServerOptions serverOptions;
  serverOptions.port = options->port;
  serverOptions.printRequests = true;
  broker::Server server(serverOptions);
  if (!server.isRunning()) {
    std::fprintf(stderr,
                 "cannot listen on 127.0.0.1:%d: the port is taken or not ours to use; stop "
                 "what serves there or choose another with --port\n",
                 options->port);
    return 1;
  }
  const std::string signWord = signWordFrom(options->settingsFile);
  std::string accounts;
  server.withStore([&](broker::Store& store) {
    for (const broker::SignIn& signIn : store.signIns()) {
      accounts += (accounts.empty() ? "" : ", ") +
                  ("\"" + signIn.user.name + "\" / \"" + signIn.user.password + "\"");
    }
    store.socialSignWord = signWord;
    if (options->latestVersion) store.version.latest_version = *options->latestVersion;
    if (options->unavailable) store.version.available = false;
    if (options->eurUsdClosed) {
      for (broker::DemoProduct& product : store.products) {
        if (product.symbol == "EUR/USD") product.status = false;
      }
    }
  });
  // Made-up accounts on a loopback port: their passwords are meant to be typed in.
  std::printf("broker demo listening on %s (sign in as %s)\n", server.baseUrl().c_str(),
              accounts.c_str());
  std::fflush(stdout);

  // Live prices, matching and the accounts move on the realtime stream about once a second.
  const timespec interval{1, 0};
  while (sigtimedwait(&signals, nullptr, &interval) < 0) {
    broker::publishDemoRealtime(server);
  }
  server.stop();
  std::printf("stopped\n");
  return 0;
}
