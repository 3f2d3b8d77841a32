#pragma once

#include <QString>
#include <cstdint>
#include <functional>

// The one HUD of the app as the request layer and the screens see it. The UI
// layer installs the presenter that shows it on screen; until then texts go to
// the log.
class QVHUD {
 public:
  enum class Kind { Progress, Success, Error, Info, Dismiss };
  using Presenter = std::function<void(Kind kind, const QString& text)>;

  static void showWithStatus(const QString& text);
  static void showSuccessWithStatus(const QString& text);
  static void showErrorWithStatus(const QString& text);
  static void showInfoWithStatus(const QString& text);
  static void dismiss();

  // Counts every show and dismiss: whoever showed the HUD can tell later whether anything was
  // shown or dismissed since.
  static std::uint64_t currentDisplay();

  static void setPresenter(Presenter presenter);
};
