/*
 * Sends each HUD call through show(), which counts it and then hands it to the single replaceable
 * presenter.
 */
#include "app/core/QVHUD.h"

#include "platform/runtime/log.h"

namespace {

QVHUD::Presenter& presenter() {
  // Returned by reference so that setPresenter() can replace it. The default skips Dismiss, which
  // carries no text to log.
  static QVHUD::Presenter instance = [](QVHUD::Kind kind, const QString& text) {
    if (kind != QVHUD::Kind::Dismiss) rt::logInfo(QStringLiteral("HUD: %1").arg(text));
  };
  return instance;
}

std::uint64_t displays = 0;

void show(QVHUD::Kind kind, const QString& text) {
  // Counted even with an empty presenter: from 4, a show and a dismiss give 6.
  ++displays;
  if (presenter()) presenter()(kind, text);
}

}  // namespace

void QVHUD::showWithStatus(const QString& text) {
  show(Kind::Progress, text);
}
void QVHUD::showSuccessWithStatus(const QString& text) {
  show(Kind::Success, text);
}
void QVHUD::showErrorWithStatus(const QString& text) {
  show(Kind::Error, text);
}
void QVHUD::showInfoWithStatus(const QString& text) {
  show(Kind::Info, text);
}
void QVHUD::dismiss() {
  show(Kind::Dismiss, QString());
}
std::uint64_t QVHUD::currentDisplay() {
  return displays;
}
void QVHUD::setPresenter(Presenter newPresenter) {
  presenter() = std::move(newPresenter);
}
