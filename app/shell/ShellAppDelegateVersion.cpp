// The version alerts: what the answer of the version check shows, and their buttons.

#include <QUrl>
#include <utility>

#include "app/core/QVVersionTool.h"
#include "app/shell/QVShellKeys.h"
#include "app/shell/QVVersionNumber.h"
#include "app/shell/ShellAppDelegate.h"
#include "platform/runtime/settings.h"
#include "platform/runtime/user_defaults.h"
#include "platform/ui/views/application.h"

// Passes the record from the version check on to showVersionAnswer; an answer without a record
// shows no alert.
void ShellAppDelegate::getAppVersion() {
  // The callback holds this shared pointer, so the delegate stays alive until the callback is
  // released.
  const auto self = std::static_pointer_cast<ShellAppDelegate>(shared_from_this());
  QVVersionTool::checkVersionsWithSuccess(
      [self](int, const net::HeaderFields&, const std::shared_ptr<QVCheckVersion>& version) {
        if (version) self->showVersionAnswer(*version);
      },
      nullptr, nullptr);
}

// While the running version is still available, the update is optional: the alert needs a newer
// version and an unset kIsNewVersion flag. Otherwise the forced alert appears, whatever the
// version numbers or the flag say.
void ShellAppDelegate::showVersionAnswer(const QVCheckVersion& version) {
  const auto delegate = std::static_pointer_cast<ShellAppDelegate>(shared_from_this());
  if (version.available) {
    const bool newer =
        isNewerVersion(version.latest_version.value_or(QString()), rt::settings().builtInVersion);
    if (!newer || rt::UserDefaults::standard().boolForKey(QVShellKeys::kIsNewVersion)) return;
    auto alert = ui::AlertView::create(version.title.value_or(QString()),
                                       version.content.value_or(QString()), delegate,
                                       QStringLiteral("不再提示"), {QStringLiteral("立即更新")});
    alert->setTag(kOptionalUpdateTag);
    showAlert(std::move(alert));
    return;
  }
  auto alert = ui::AlertView::create(QStringLiteral("版本更新"),
                                     QStringLiteral("亲,只有更新到最新的版本才可以用哦!"), delegate,
                                     QStringLiteral("去更新"));
  alert->setTag(kForcedUpdateTag);
  showAlert(std::move(alert));
}

// Closes the held alert before storing the new one, so the delegate holds one alert at a time.
void ShellAppDelegate::showAlert(std::shared_ptr<ui::AlertView> alert) {
  closeHeldAlert();
  alertView_ = std::move(alert);
  alertView_->show();
}

void ShellAppDelegate::closeHeldAlert() {
  if (!alertView_) return;
  // The member is emptied before the dismissal, so code that runs during it no longer finds the
  // old alert there.
  const auto held = std::move(alertView_);
  alertView_.reset();
  held->dismissWithClickedButtonIndex(0, false);
}

void ShellAppDelegate::alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) {
  // Keeps the alert alive for this answer even when it was the one held.
  const std::shared_ptr<ui::AlertView> answered =
      alertView_.get() == &alert ? std::exchange(alertView_, nullptr) : nullptr;
  // Either button stores the flag that makes showVersionAnswer skip later optional alerts; only
  // index 1, the update button, also opens the store page. The forced alert has a single button,
  // index 0.
  if (alert.tag() == kOptionalUpdateTag) {
    auto& defaults = rt::UserDefaults::standard();
    defaults.setBool(QVShellKeys::kIsNewVersion, true);
    defaults.synchronize();
    if (buttonIndex == 1) openStorePage();
  } else if (alert.tag() == kForcedUpdateTag && buttonIndex == 0) {
    openStorePage();
  }
}

void ShellAppDelegate::openStorePage() {
  ui::Application::shared().openURL(QUrl(rt::settings().storePageUrl));
}
