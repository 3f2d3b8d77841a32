#include "app/base/QVHUDPresenter.h"

#include "platform/ui/hud/progress_hud.h"

namespace {

constexpr double kMinimumDisplayTime = 0.5;

}  // namespace

void QVInstallProgressHUD() {
  ui::ProgressHUD::setDefaultMaskType(ui::ProgressHUD::MaskType::Black);
  ui::ProgressHUD::setDefaultStyle(ui::ProgressHUD::Style::Dark);
  ui::ProgressHUD::setMinimumDisplayTime(kMinimumDisplayTime);
  QVHUD::setPresenter(QVShowOnProgressHUD);
}

void QVShowOnProgressHUD(QVHUD::Kind kind, const QString& text) {
  switch (kind) {
    case QVHUD::Kind::Progress:
      if (text.isEmpty()) {
        ui::ProgressHUD::show();
      } else {
        ui::ProgressHUD::showWithStatus(text);
      }
      break;
    case QVHUD::Kind::Success:
      ui::ProgressHUD::showSuccessWithStatus(text);
      break;
    case QVHUD::Kind::Error:
      ui::ProgressHUD::showErrorWithStatus(text);
      break;
    case QVHUD::Kind::Info:
      ui::ProgressHUD::showInfoWithStatus(text);
      break;
    case QVHUD::Kind::Dismiss:
      ui::ProgressHUD::dismiss();
      break;
  }
}
