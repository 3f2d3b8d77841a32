/*
 * Keeps one process-wide router in a function-local static, built on first use, so install() may
 * run at any point of startup and a later call replaces the earlier router.
 */
#include "app/discovery/QVBannerRouting.h"

#include "platform/runtime/log.h"

namespace QVBannerRouting {

namespace {

Router& installed() {
  static Router router;
  return router;
}

}  // namespace

void install(Router router) {
  installed() = std::move(router);
}

void gotoFrom(ui::ViewController& caller, const std::shared_ptr<QVBanner>& banner) {
  if (!installed()) {
    rt::logInfo(QStringLiteral("banner: no router installed; nothing opens"));
    return;
  }
  installed()(caller, banner);
}

}  // namespace QVBannerRouting
