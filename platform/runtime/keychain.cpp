/*
 * Keeps secrets by key in one backend, picked at first use and kept until a test swaps it. The
 * public calls turn away an empty key, take the mutex and only then ask backend(), which makes the
 * store when there is none. The lock so covers both the choice and the call that follows it.
 */
#include "platform/runtime/keychain.h"

#include "platform/runtime/log.h"
#include "platform/runtime/settings.h"

namespace rt {
namespace {

// Tags our items in the Secret Service when no access group is configured.
constexpr char kDefaultApp[] = "quotes";

std::unique_ptr<KeychainBackend> chooseBackend() {
  if (qEnvironmentVariable("QV_KEYCHAIN") != u"memory") {
    QString app = settings().serviceKey(QLatin1String(servicekey::kKeychainAccessGroup));
    // The Secret Service factory answers null for an empty app name, so the default tag has to be
    // in place first.
    if (app.isEmpty()) app = QLatin1String(kDefaultApp);
    if (auto secretService = makeSecretServiceKeychainBackend(app)) return secretService;
  }
  logInfo(QStringLiteral(
      "keychain: no Secret Service available; secrets are kept in memory and not persisted"));
  return makeMemoryKeychainBackend();
}

}  // namespace

Keychain& Keychain::shared() {
  static Keychain keychain;
  return keychain;
}

KeychainBackend& Keychain::backend() {
  if (!backend_) backend_ = chooseBackend();
  return *backend_;
}

std::optional<QString> Keychain::password(const QString& key) {
  if (key.isEmpty()) return std::nullopt;
  std::lock_guard lock(mutex_);
  return backend().read(key);
}

bool Keychain::setPassword(const QString& key, std::optional<QString> value) {
  if (key.isEmpty()) return false;
  std::lock_guard lock(mutex_);
  if (!value) {
    backend().erase(key);
    // erase() answers false when there was no item, although the request is then met; a read
    // decides instead.
    return !backend().read(key).has_value();
  }
  return backend().write(key, *value);
}

bool Keychain::remove(const QString& key) {
  if (key.isEmpty()) return false;
  std::lock_guard lock(mutex_);
  return backend().erase(key);
}

bool Keychain::persists() {
  std::lock_guard lock(mutex_);
  return backend().persists();
}

void Keychain::useMemoryBackendForTesting() {
  useBackendForTesting(makeMemoryKeychainBackend());
}

void Keychain::useBackendForTesting(std::unique_ptr<KeychainBackend> backend) {
  Keychain& keychain = shared();
  std::lock_guard lock(keychain.mutex_);
  // A null backend makes the next call choose afresh.
  keychain.backend_ = std::move(backend);
}

}  // namespace rt
