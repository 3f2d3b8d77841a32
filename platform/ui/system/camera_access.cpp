/*
 * Answers camera questions from two layers: an optional override kept for the whole process, and
 * below it the runtime settings. The setters fill the overrides, the getters look there first, and
 * resetToSettings() empties both at once. The settings themselves are never written.
 */
#include "platform/ui/system/camera_access.h"

#include "platform/runtime/log.h"
#include "platform/runtime/settings.h"

namespace ui {
namespace {

struct Overrides {
  std::optional<bool> available;
  std::optional<AuthorizationStatus> status;
};

Overrides& overrides() {
  static Overrides instance;
  return instance;
}

}  // namespace

// The match is exact and case-sensitive; "Denied" gives nullopt.
std::optional<AuthorizationStatus> CameraAccess::parseStatus(const QString& text) {
  if (text == QLatin1String("notDetermined")) return AuthorizationStatus::NotDetermined;
  if (text == QLatin1String("restricted")) return AuthorizationStatus::Restricted;
  if (text == QLatin1String("denied")) return AuthorizationStatus::Denied;
  if (text == QLatin1String("authorized")) return AuthorizationStatus::Authorized;
  return std::nullopt;
}

bool CameraAccess::isCameraAvailable() {
  return overrides().available.value_or(rt::settings().cameraAvailable);
}

void CameraAccess::setCameraAvailable(bool available) {
  overrides().available = available;
}

AuthorizationStatus CameraAccess::authorizationStatus() {
  if (overrides().status) return *overrides().status;
  const QString& setting = rt::settings().cameraAuthorization;
  if (const auto status = parseStatus(setting)) return *status;
  rt::logWarning(QStringLiteral("settings: cameraAuthorization \"%1\" is unknown; not determined")
                     .arg(setting));
  // Storing the fallback makes the warning appear once rather than on each query. It also means a
  // corrected setting is not read until resetToSettings().
  overrides().status = AuthorizationStatus::NotDetermined;
  return AuthorizationStatus::NotDetermined;
}

void CameraAccess::setAuthorizationStatus(AuthorizationStatus status) {
  overrides().status = status;
}

void CameraAccess::resetToSettings() {
  // This also drops a fallback stored by authorizationStatus(), so an unknown setting is warned
  // about again.
  overrides() = Overrides();
}

}  // namespace ui
