/*
 * Holds items in an ordinary map that dies with the backend; it takes no lock itself and relies on
 * its caller, such as Keychain, for that.
 */
#include <map>

#include "platform/runtime/keychain.h"

namespace rt {
namespace {

class MemoryKeychainBackend final : public KeychainBackend {
 public:
  std::optional<QString> read(const QString& key) override {
    const auto found = items_.find(key);
    if (found == items_.end()) return std::nullopt;
    return found->second;
  }
  bool write(const QString& key, const QString& value) override {
    items_[key] = value;
    return true;
  }
  // The map's erase returns the number of items removed, 0 or 1, so an absent key answers false.
  bool erase(const QString& key) override { return items_.erase(key) > 0; }
  bool persists() const override { return false; }

 private:
  std::map<QString, QString> items_;
};

}  // namespace

std::unique_ptr<KeychainBackend> makeMemoryKeychainBackend() {
  return std::make_unique<MemoryKeychainBackend>();
}

}  // namespace rt
