// Serves the broker's demo data on a loopback port until interrupted:
//   broker_demo [--port N] [--data DIR] [--fresh] [--latest-version X.Y.Z] [--unavailable]
//               [--verified] [--settings FILE]
// The port is 8787 by default: the address the app's settings expect. What the demo changes
// (sign-ins, orders, holdings, balances, watchlist, alerts, ...) is kept in DIR/store.json and
// read back at the next start; DIR is QV_BROKER_DATA_DIR, else $XDG_DATA_HOME/quotes/broker
// (~/.local/share/quotes/broker). --fresh starts from the demo data and writes it over the
// file. A file that cannot be read is moved aside, named in a message, and the demo starts
// fresh. --latest-version answers the version check with a newer version (the optional update
// alert), --unavailable answers that this version may no longer be used (the forced one).
// --verified gives the demo user a verified identity; without it the deposit and withdrawal
// screens ask for one first. The word that signs social sign-ins is the app's
// "social.signWord" setting, read from FILE or else from the file QV_SETTINGS names.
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

#include "tools/broker/demo_feed.h"
#include "tools/broker/realtime_demo.h"
#include "tools/broker/server.h"
#include "tools/broker/store.h"
#include "tools/broker/store_file.h"

namespace {

constexpr int kDefaultPort = 8787;
// The identity --verified gives the demo user.
constexpr const char* kVerifiedName = "张三";
constexpr const char* kVerifiedIdNumber = "110101199001011234";

struct Options {
  int port = kDefaultPort;
  std::optional<std::string> latestVersion;
  bool unavailable = false;
  std::string settingsFile;
  std::string dataFolder;
  bool fresh = false;
  bool verified = false;
};

std::string defaultDataFolder() {
  if (const char* folder = std::getenv("QV_BROKER_DATA_DIR"); folder && *folder) return folder;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
    return std::string(data) + "/quotes/broker";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/quotes/broker";
}

std::optional<Options> parseOptions(int argc, char** argv) {
  Options options;
  if (const char* file = std::getenv("QV_SETTINGS")) options.settingsFile = file;
  options.dataFolder = defaultDataFolder();
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--port") == 0 && hasValue) {
      char* end = nullptr;
      const long value = std::strtol(argv[++i], &end, 10);
      if (!end || *end != '\0' || value < 1 || value > 65535) return std::nullopt;
      options.port = int(value);
    } else if (std::strcmp(argv[i], "--latest-version") == 0 && hasValue) {
      options.latestVersion = argv[++i];
    } else if (std::strcmp(argv[i], "--data") == 0 && hasValue) {
      options.dataFolder = argv[++i];
    } else if (std::strcmp(argv[i], "--fresh") == 0) {
      options.fresh = true;
    } else if (std::strcmp(argv[i], "--unavailable") == 0) {
      options.unavailable = true;
    } else if (std::strcmp(argv[i], "--verified") == 0) {
      options.verified = true;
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
                 "usage: %s [--port N] [--data DIR] [--fresh] [--latest-version X.Y.Z] "
                 "[--unavailable] [--verified] [--settings FILE]\n",
                 argv[0]);
    return 2;
  }

  // The server's threads inherit this mask, so the signals reach sigwait below.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  broker::StoreFile storeFile(options->dataFolder + "/store.json");
  broker::ServerOptions serverOptions;
  serverOptions.port = options->port;
  serverOptions.printRequests = true;
  serverOptions.prepareStore = [&](broker::Store& store) {
    if (options->fresh) return;
    const broker::StoreFile::Loaded loaded = storeFile.load(store);
    if (loaded.outcome == broker::StoreFile::Outcome::Damaged)
      std::fprintf(stderr, "%s\n", loaded.message.c_str());
    // The feed's demo orders are stamped from this start's clock, not the saved one's.
    if (loaded.outcome == broker::StoreFile::Outcome::Restored) broker::addFeedOrders(store);
  };
  // A failed write is said once, and again once it works.
  bool saveFailed = false;
  serverOptions.storeChanged = [&](const broker::Store& store) {
    std::string why;
    const bool saved = storeFile.save(store, why);
    if (!saved && !saveFailed)
      std::fprintf(stderr, "the demo's data is not saved: %s\n", why.c_str());
    if (saved && saveFailed) std::fprintf(stderr, "the demo's data is saved again\n");
    saveFailed = !saved;
  };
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
    if (options->verified && !store.account.identity)
      store.account.identity = broker::DemoIdentity{kVerifiedName, kVerifiedIdNumber};
  });
  // Made-up accounts on a loopback port: their passwords are meant to be typed in.
  std::printf("broker demo listening on %s (sign in as %s); data in %s\n", server.baseUrl().c_str(),
              accounts.c_str(), storeFile.path().c_str());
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
