#pragma once

#include <QString>
#include <functional>

namespace ui {

// The one HUD of the program: a rounded box in the middle of the screen (of the part above the
// keyboard while it is up) showing a spinning indicator (progress) or a mark (success, error,
// info) and an optional text, in a window of its own above every other window, alerts
// included. Main thread only; time is the active clock's.
//
// - One at a time: showing anything replaces what is shown, at once; a HUD that is not yet
//   shown fades in over 0.15 s, and a dismissal fades it out over 0.15 s.
// - Progress stays until it is dismissed or replaced. Success, error and info go by
//   themselves after max(minimum display time, 0.5 s + 0.06 s per character of the text)
//   (the minimum is 5 s until the program sets its own).
// - dismiss() starts the fade at once; dismissWithDelay(d) after d seconds unless something
//   else is shown meanwhile; the completion runs when the HUD is gone (or at once when none is
//   shown).
// - The mask, taken when a HUD is shown: None lets touches through to the screen; Clear blocks
//   them; Black blocks them and dims the screen (black at alpha 0.5). Touches on the status
//   bar still reach the application. The style: Dark (a black box with white content) or
//   Light (white with black content).
class ProgressHUD {
 public:
  enum class MaskType { None, Clear, Black };
  enum class Style { Light, Dark };
  enum class Kind { Progress, Success, Error, Info };
  static constexpr double kFadeDuration = 0.15;
  static constexpr double kDefaultMinimumDisplayTime = 5;

  // --- Settings for every HUD shown afterwards.
  static void setDefaultMaskType(MaskType mask);
  static MaskType defaultMaskType();
  static void setDefaultStyle(Style style);
  static Style defaultStyle();
  static void setMinimumDisplayTime(double seconds);
  static double minimumDisplayTime();

  // --- Showing.
  static void show();
  static void showWithStatus(const QString& status);
  static void showSuccessWithStatus(const QString& status);
  static void showErrorWithStatus(const QString& status);
  static void showInfoWithStatus(const QString& status);

  // --- Going.
  static void dismiss(std::function<void()> completion = {});
  static void dismissWithDelay(double seconds, std::function<void()> completion = {});

  // --- What is shown (also while fading out: not visible any more).
  static bool isVisible();
  static Kind kind();
  static QString status();
  // How long a text stays with the current minimum.
  static double displayDurationForStatus(const QString& status);

 private:
  friend class ProgressHUDTestApi;
  // Hides the HUD at once and restores the default settings.
  static void reset();
};

}  // namespace ui
