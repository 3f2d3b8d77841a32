#pragma once

#include <memory>

namespace ui {
class ViewController;
}
struct QVBanner;

// Opens what a banner (or any target of its form) leads to, from the calling screen:
//
// - type "h5" with a non-empty title and link: pushes a QVBannerHTMLLinkViewController given
//   the banner;
// - type "app": the screen of `push_key`, "1" to "16" as exact texts (table in the .cpp), with
//   the values of its option record; keys "6" to "10", "15" and "16" ask for a sign-in first
//   (the modal login, and nothing else opens); key "4" pushes the chat service's screen; key
//   "5" is presented by the caller;
// - anything else (another type or key, a missing field a key needs, no banner): nothing.
//
// Screens are made through the screen table; pushes go onto the caller's navigation stack
// (none: nothing). Main thread only.
namespace UIViewControllerBannerPush {

void gotoFrom(ui::ViewController& caller, const std::shared_ptr<QVBanner>& banner);
void gotoHTMLViewControllerFrom(ui::ViewController& caller,
                                const std::shared_ptr<QVBanner>& banner);
void gotoNativeViewControllerFrom(ui::ViewController& caller,
                                  const std::shared_ptr<QVBanner>& banner);

}  // namespace UIViewControllerBannerPush
