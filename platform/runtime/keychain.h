#pragma once

#include <QString>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

namespace rt {

// Where the keychain keeps its items. Items are addressed by their key text.
class KeychainBackend {
 public:
  virtual ~KeychainBackend() = default;
  virtual std::optional<QString> read(const QString& key) = 0;
  virtual bool write(const QString& key, const QString& value) = 0;
  // Answers whether an item was there and is now gone.
  virtual bool erase(const QString& key) = 0;
  virtual bool persists() const = 0;
};

// Items that live only as long as the process.
std::unique_ptr<KeychainBackend> makeMemoryKeychainBackend();
// How long a Secret Service call may wait for the service's answer.
inline constexpr std::chrono::milliseconds kSecretServiceAnswerTime{2000};

// Items in the desktop's Secret Service, tagged with `app` so that they are told apart from
// other programs' items. Null when no Secret Service with an unlocked default collection
// answers on the session bus within `answerWithin`. A later call the service does not answer
// in that time is given up: for that call the item is absent (read), not stored (write) or
// not removed (erase), and the log says so.
std::unique_ptr<KeychainBackend> makeSecretServiceKeychainBackend(
    const QString& app, std::chrono::milliseconds answerWithin = kSecretServiceAnswerTime);

// The system keychain: the Secret Service when the session bus offers one, else an in-memory
// store (decided once, at first use). A secret never goes to a file or a log. Set
// QV_KEYCHAIN=memory to keep everything in memory. Safe from any thread. A Secret Service call
// waits at most kSecretServiceAnswerTime; one given up reports an absent item or a failed
// change (and may still take effect once the service runs again).
class Keychain {
 public:
  static Keychain& shared();

  std::optional<QString> password(const QString& key);
  // Stores `value`; storing nothing deletes the item. Answers whether the keychain now holds
  // exactly what was asked.
  bool setPassword(const QString& key, std::optional<QString> value);
  // Answers whether an item was removed.
  bool remove(const QString& key);
  bool persists();

  // Swaps in an empty in-memory store.
  static void useMemoryBackendForTesting();
  static void useBackendForTesting(std::unique_ptr<KeychainBackend> backend);

 private:
  Keychain() = default;
  KeychainBackend& backend();

  std::mutex mutex_;
  std::unique_ptr<KeychainBackend> backend_;
};

}  // namespace rt
