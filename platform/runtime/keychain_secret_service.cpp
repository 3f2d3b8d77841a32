// libsecret (through GLib) must come before Qt's keyword macros such as "signals".
#include <libsecret/secret.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/runtime/keychain.h"
#include "platform/runtime/log.h"

namespace rt {
namespace {

// The well-known bus name whose owner, if there is one, is the running Secret Service.
constexpr char kSecretsBusName[] = "org.freedesktop.secrets";

// Built once and kept for the whole run, so the pointer handed to libsecret stays valid. The
// zeroed struct ends the attribute list after "app" and "key"; the attribute names passed in the
// calls below must match these two.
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

// Takes over the error: the text is copied before g_clear_error frees it and sets the caller's
// pointer to null, so the same variable can be used again.
QString takeMessage(GError*& error) {
  if (!error) return QStringLiteral("unknown error");
  const QString message = QString::fromUtf8(error->message);
  g_clear_error(&error);
  return message;
}

// Gives a Secret Service call a limited time: past it, the call is cancelled and returns at
// once. The service answers every call over the session bus, where a frozen or busy keyring
// would otherwise hold the caller (the main thread) for the bus's 25 s.
class AnswerDeadline {
 public:
  explicit AnswerDeadline(std::chrono::milliseconds limit) : cancellable_(g_cancellable_new()) {
    // Started in the constructor's body, when the mutex, the condition and both flags already
    // exist, because the thread uses them at once.
    watcher_ = std::thread([this, limit] {
      std::unique_lock lock(mutex_);
      // The predicate copes with spurious wake-ups and with an answer that came before the wait
      // began. The result is false only when the limit passed with finished_ still unset. expired_
      // is set before the cancel, so a caller whose call was cancelled finds it true.
      if (!answered_.wait_for(lock, limit, [this] { return finished_; })) {
        expired_ = true;
        g_cancellable_cancel(cancellable_);
      }
    });
  }
  ~AnswerDeadline() {
    {
      // The flag changes under the lock so that the watcher cannot miss it between its check and
      // its sleep. The inner scope then frees the mutex, which the watcher needs to wake up;
      // joining with it held would deadlock.
      std::lock_guard lock(mutex_);
      finished_ = true;
    }
    answered_.notify_one();
    // The watcher may still be inside g_cancellable_cancel, so it has to end before the reference
    // is dropped.
    watcher_.join();
    g_object_unref(cancellable_);
  }
  AnswerDeadline(const AnswerDeadline&) = delete;
  AnswerDeadline& operator=(const AnswerDeadline&) = delete;

  // Borrowed: the pointer is valid only while this object lives, so the deadline must outlast the
  // call it is passed to.
  GCancellable* cancellable() const { return cancellable_; }
  // Whether the call was cut short; ask once the call has returned.
  bool expired() {
    std::lock_guard lock(mutex_);
    return expired_;
  }

 private:
  GCancellable* cancellable_;
  std::mutex mutex_;
  std::condition_variable answered_;
  bool finished_ = false;
  bool expired_ = false;
  std::thread watcher_;
};

// Three significant digits without trailing zeros: 2000 ms gives "2", 1500 ms gives "1.5" and 250
// ms gives "0.25".
QString seconds(std::chrono::milliseconds limit) {
  return QString::number(double(limit.count()) / 1000.0, 'g', 3);
}

void logNoAnswer(std::chrono::milliseconds limit, const QString& outcome) {
  logWarning(QStringLiteral("keychain: the Secret Service did not answer within %1 s; %2")
                 .arg(seconds(limit), outcome));
}

// Whether the Secret Service is running right now; it is not started on our behalf.
bool serviceIsRunning() {
  // Without a session bus address there is no bus to ask, so GLib is not even tried.
  if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return false;
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (!bus) {
    g_clear_error(&error);
    return false;
  }
  // The question goes to the bus itself, not to the service, so asking does not start it. The call
  // has its own limit of 2000 ms, and a reply that is not a single boolean counts as an error.
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
      g_variant_new("(s)", kSecretsBusName), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 2000,
      nullptr, &error);
  g_object_unref(bus);
  if (!reply) {
    g_clear_error(&error);
    return false;
  }
  // The "b" format writes a gboolean, which is as wide as an int; a C++ bool here would be
  // overrun.
  gboolean running = FALSE;
  g_variant_get(reply, "(b)", &running);
  g_variant_unref(reply);
  return running;
}

// Items go to the default collection, which must exist and be unlocked: we cannot show the
// service's prompts.
bool defaultCollectionIsOpen(std::chrono::milliseconds answerWithin) {
  // One deadline spans both calls below: with a limit of 2000 ms, a connection that takes 1500 ms
  // leaves 500 ms for finding the collection.
  AnswerDeadline deadline(answerWithin);
  GError* error = nullptr;
  SecretService* service =
      secret_service_get_sync(SECRET_SERVICE_NONE, deadline.cancellable(), &error);
  if (!service) {
    // Checked before the general error so that the log names the time limit rather than a bare
    // cancellation.
    if (deadline.expired()) {
      g_clear_error(&error);
      logNoAnswer(answerWithin, QStringLiteral("not using it"));
      return false;
    }
    logWarning(QStringLiteral("keychain: Secret Service: %1").arg(takeMessage(error)));
    return false;
  }
  SecretCollection* collection = secret_collection_for_alias_sync(
      service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, deadline.cancellable(), &error);
  g_object_unref(service);
  if (!collection && deadline.expired()) {
    g_clear_error(&error);
    logNoAnswer(answerWithin, QStringLiteral("not using it"));
    return false;
  }
  // The pointer decides, not the error: libsecret also answers null without an error when no
  // collection has the default alias.
  if (!collection) {
    g_clear_error(&error);
    return false;
  }
  const bool open = !secret_collection_get_locked(collection);
  g_object_unref(collection);
  return open;
}

// Each operation makes its own AnswerDeadline, so the limit applies to every call anew. Items are
// found by the pair of app and key, which read, write and erase must pass alike.
class SecretServiceKeychainBackend final : public KeychainBackend {
 public:
  SecretServiceKeychainBackend(const QString& app, std::chrono::milliseconds answerWithin)
      : app_(app.toUtf8()), answerWithin_(answerWithin) {}

  std::optional<QString> read(const QString& key) override {
    AnswerDeadline deadline(answerWithin_);
    GError* error = nullptr;
    // The attributes are name and value pairs ended by a null. The UTF-8 copy of the key is a
    // temporary that lives until the end of this statement, which is enough because the call is
    // synchronous.
    gchar* secret =
        secret_password_lookup_sync(schema(), deadline.cancellable(), &error, "app",
                                    app_.constData(), "key", key.toUtf8().constData(), nullptr);
    if (error) {
      failed(deadline, error, QStringLiteral("\"%1\" is treated as absent").arg(key),
             QStringLiteral("cannot read \"%1\"").arg(key));
      return std::nullopt;
    }
    // Null without an error means that no item matches, an ordinary answer that is not logged.
    if (!secret) return std::nullopt;
    QString value = QString::fromUtf8(secret);
    // The text has to be copied first, since this wipes and frees libsecret's buffer.
    secret_password_free(secret);
    return value;
  }

  bool write(const QString& key, const QString& value) override {
    AnswerDeadline deadline(answerWithin_);
    GError* error = nullptr;
    const QByteArray label = QStringLiteral("Quotes: %1").arg(key).toUtf8();
    // Storing under attributes that already exist replaces that item, so a key written twice keeps
    // only the later value. The label is what keyring programs display; it carries the key, not
    // the value.
    const bool stored = secret_password_store_sync(
        schema(), SECRET_COLLECTION_DEFAULT, label.constData(), value.toUtf8().constData(),
        deadline.cancellable(), &error, "app", app_.constData(), "key", key.toUtf8().constData(),
        nullptr);
    if (!stored) {
      failed(deadline, error, QStringLiteral("\"%1\" is not stored").arg(key),
             QStringLiteral("cannot store \"%1\"").arg(key));
      return false;
    }
    return true;
  }

  bool erase(const QString& key) override {
    AnswerDeadline deadline(answerWithin_);
    GError* error = nullptr;
    const bool removed =
        secret_password_clear_sync(schema(), deadline.cancellable(), &error, "app",
                                   app_.constData(), "key", key.toUtf8().constData(), nullptr);
    // The error is tested rather than the result, because false without an error just means that
    // nothing matched.
    if (error) {
      failed(deadline, error, QStringLiteral("\"%1\" is not removed").arg(key),
             QStringLiteral("cannot remove \"%1\"").arg(key));
      return false;
    }
    return removed;
  }

  bool persists() const override { return true; }

 private:
  // Picks the log text by cause: a call cut short reports noAnswerOutcome with the time limit,
  // another failure reports libsecret's own message. Both ways free the error, so callers must not
  // touch it afterwards.
  void failed(AnswerDeadline& deadline, GError*& error, const QString& noAnswerOutcome,
              const QString& failure) {
    if (deadline.expired()) {
      g_clear_error(&error);
      logNoAnswer(answerWithin_, noAnswerOutcome);
      return;
    }
    logWarning(QStringLiteral("keychain: %1: %2").arg(failure, takeMessage(error)));
  }

  QByteArray app_;
  std::chrono::milliseconds answerWithin_;
};

}  // namespace

std::unique_ptr<KeychainBackend> makeSecretServiceKeychainBackend(
    const QString& app, std::chrono::milliseconds answerWithin) {
  // The order matters: the service must be known to run before the collection is opened, since
  // contacting it directly could start it. An earlier failure skips the slower checks.
  if (app.isEmpty() || !serviceIsRunning() || !defaultCollectionIsOpen(answerWithin))
    return nullptr;
  return std::make_unique<SecretServiceKeychainBackend>(app, answerWithin);
}

}  // namespace rt
