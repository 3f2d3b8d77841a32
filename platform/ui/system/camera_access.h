#pragma once

#include <QString>
#include <optional>

namespace ui {

enum class AuthorizationStatus { NotDetermined, Restricted, Denied, Authorized };

// Whether the phone has a camera and what the user allowed the app to do with it. The desktop
// has neither: both come from the settings (cameraAvailable, cameraAuthorization) until a test
// or the program sets them. Main thread only.
class CameraAccess {
 public:
  static bool isCameraAvailable();
  static void setCameraAvailable(bool available);
  static AuthorizationStatus authorizationStatus();
  static void setAuthorizationStatus(AuthorizationStatus status);
  // Back to what the settings say.
  static void resetToSettings();

  // "notDetermined", "restricted", "denied", "authorized".
  static std::optional<AuthorizationStatus> parseStatus(const QString& text);
};

}  // namespace ui
