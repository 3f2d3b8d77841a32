#pragma once

#include <functional>
#include <memory>

namespace ui {
class ViewController;
}
struct QVBanner;

// Where a tapped banner leads. The app's banner router lies above this library, so the
// program installs it here at start; until then (and in tests that install none) a banner
// opens nothing and one line is logged.
namespace QVBannerRouting {

using Router = std::function<void(ui::ViewController& caller, const std::shared_ptr<QVBanner>&)>;

void install(Router router);
void gotoFrom(ui::ViewController& caller, const std::shared_ptr<QVBanner>& banner);

}  // namespace QVBannerRouting
