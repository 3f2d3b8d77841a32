#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "platform/services/push.h"
#include "platform/ui/views/view.h"

namespace rt {
class Timer;
}

namespace ui {
class Label;
}

namespace svc {

// How a notification that arrives while the app is in front shows: a dark banner across the
// top of the key window with the notification's text, for 4 seconds. A tap on it takes it
// away and opens the notification; a newer banner replaces it.
class PushBanner : public ui::View {
 public:
  static constexpr double kShownSeconds = 4;
  static constexpr double kHeight = 64;

  // Makes banners the shared Push's presenter; the application's state says whether the app is
  // in front.
  static void install();
  // Puts a banner with `text` on the key window; without one, nothing shows.
  static std::shared_ptr<PushBanner> show(const QString& text, std::function<void()> opened);
  // The banner on screen, if any.
  static std::shared_ptr<PushBanner> current();

  PushBanner(QString text, std::function<void()> opened);
  ~PushBanner() override;

  std::shared_ptr<ui::Label> textLabel() const { return label_; }
  // The person tapped it.
  void open();
  // Takes it away without opening anything.
  void hide();

  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  QString text_;
  std::function<void()> opened_;
  std::shared_ptr<ui::Label> label_;
  std::shared_ptr<rt::Timer> timer_;
};

}  // namespace svc
