// libsecret (through GLib) must come before Qt's keyword macros such as "signals".
#include <libsecret/secret.h>

#include "platform/runtime/keychain.h"
#include "platform/runtime/log.h"

namespace rt {
namespace {

constexpr char kSecretsBusName[] = "org.freedesktop.secrets";

const SecretSchema* schema() {
  static const SecretSchema instance = [] {
    SecretSchema s{};
    s.name = "app.quotes.Keychain";
    s.flags = SECRET_SCHEMA_NONE;
    s.attributes[0] = {"app", SECRET_SCHEMA_ATTRIBUTE_STRING};
    s.attributes[1] = {"key", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return s;
  }();
  return &instance;
}

QString takeMessage(GError*& error) {
  if (!error) return QStringLiteral("unknown error");
  const QString message = QString::fromUtf8(error->message);
  g_clear_error(&error);
  return message;
}

// Whether the Secret Service is running right now; it is not started on our behalf.
bool serviceIsRunning() {
  if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return false;
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (!bus) {
    g_clear_error(&error);
    return false;
  }
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
      g_variant_new("(s)", kSecretsBusName), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 2000,
      nullptr, &error);
  g_object_unref(bus);
  if (!reply) {
    g_clear_error(&error);
    return false;
  }
  gboolean running = FALSE;
  g_variant_get(reply, "(b)", &running);
  g_variant_unref(reply);
  return running;
}

// Items go to the default collection, which must exist and be unlocked: we cannot show the
// service's prompts.
bool defaultCollectionIsOpen() {
  GError* error = nullptr;
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
  if (!service) {
    logWarning(QStringLiteral("keychain: Secret Service: %1").arg(takeMessage(error)));
    return false;
  }
  SecretCollection* collection = secret_collection_for_alias_sync(
      service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error);
  g_object_unref(service);
  if (!collection) {
    g_clear_error(&error);
    return false;
  }
  const bool open = !secret_collection_get_locked(collection);
  g_object_unref(collection);
  return open;
}

class SecretServiceKeychainBackend final : public KeychainBackend {
 public:
  explicit SecretServiceKeychainBackend(const QString& app) : app_(app.toUtf8()) {}

  std::optional<QString> read(const QString& key) override {
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(schema(), nullptr, &error, "app", app_.constData(),
                                                "key", key.toUtf8().constData(), nullptr);
    if (error) {
      logWarning(QStringLiteral("keychain: cannot read \"%1\": %2").arg(key, takeMessage(error)));
      return std::nullopt;
    }
    if (!secret) return std::nullopt;
    QString value = QString::fromUtf8(secret);
    secret_password_free(secret);
    return value;
  }

  bool write(const QString& key, const QString& value) override {
    GError* error = nullptr;
    const QByteArray label = QStringLiteral("Quotes: %1").arg(key).toUtf8();
    const bool stored = secret_password_store_sync(
        schema(), SECRET_COLLECTION_DEFAULT, label.constData(), value.toUtf8().constData(), nullptr,
        &error, "app", app_.constData(), "key", key.toUtf8().constData(), nullptr);
    if (!stored) {
      logWarning(QStringLiteral("keychain: cannot store \"%1\": %2").arg(key, takeMessage(error)));
      return false;
    }
    return true;
  }

  bool erase(const QString& key) override {
    GError* error = nullptr;
    const bool removed =
        secret_password_clear_sync(schema(), nullptr, &error, "app", app_.constData(), "key",
                                   key.toUtf8().constData(), nullptr);
    if (error) {
      logWarning(QStringLiteral("keychain: cannot remove \"%1\": %2").arg(key, takeMessage(error)));
      return false;
    }
    return removed;
  }

  bool persists() const override { return true; }

 private:
  QByteArray app_;
};

}  // namespace

std::unique_ptr<KeychainBackend> makeSecretServiceKeychainBackend(const QString& app) {
  if (app.isEmpty() || !serviceIsRunning() || !defaultCollectionIsOpen()) return nullptr;
  return std::make_unique<SecretServiceKeychainBackend>(app);
}

}  // namespace rt
