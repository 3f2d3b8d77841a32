#pragma once

#include <QString>
#include <QStringList>

namespace svc {

// Remote notifications: the user's permission for this app.
class Push {
 public:
  static Push& shared();

  // True when the user allows at least one kind of notification (badge, sound or alert): the
  // setting notificationsAllowed (true by default) until set here.
  bool notificationsAllowed() const { return notificationsAllowed_; }
  void setNotificationsAllowed(bool allowed) { notificationsAllowed_ = allowed; }

  // The alias under which the push service reaches this device (the signed-in user's id); ""
  // clears it. Nothing is awaited and nothing fails: the local implementation records the
  // alias and writes one log line.
  void setAlias(const QString& alias);
  QString alias() const { return alias_; }
  // Every alias set so far, oldest first.
  QStringList recordedAliases() const { return aliases_; }
  void clearRecordedAliases() { aliases_.clear(); }

 private:
  Push();
  bool notificationsAllowed_ = true;
  QString alias_;
  QStringList aliases_;
};

}  // namespace svc
