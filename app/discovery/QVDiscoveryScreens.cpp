/*
 * Fills the shared screen table with factories, one for each discovery screen. Nothing is built at
 * registration: a factory runs when its screen is asked for, makes a new controller and copies
 * what that screen needs from the opener's values before handing it back.
 */
#include "app/discovery/QVDiscoveryScreens.h"

#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/discovery/QVBannerHTMLLinkViewController.h"
#include "app/discovery/QVExplainDetailViewController.h"
#include "app/discovery/QVExplainViewController.h"
#include "app/discovery/QVFAQViewController.h"
#include "app/discovery/QVFindViewController.h"
#include "app/discovery/QVHotProductsViewController.h"
#include "app/discovery/QVProductRankingViewController.h"

namespace QVDiscoveryScreens {

namespace {

// A screen titled by its opener, or by `fallback` when the opener gives no title.
template <class Screen>
QVScreens::Factory titled(const char* fallback) {
  // The lambda keeps the pointer, not the text, so `fallback` must outlive the table; the string
  // literals passed below do. It is read as UTF-8 because the titles are Chinese.
  return [fallback](const QVScreenValues& values) {
    auto screen = ui::ViewController::create<Screen>();
    screen->setTitle(values.title.value_or(QString::fromUtf8(fallback)));
    return screen;
  };
}

}  // namespace

void registerAll() {
  auto& screens = QVScreens::shared();
  screens.registerScreen(QVScreenNames::kFindViewController,
                         QVScreens::plain<QVFindViewController>());
  screens.registerScreen(QVScreenNames::kHotProductsViewController,
                         QVScreens::plain<QVHotProductsViewController>());
  screens.registerScreen(QVScreenNames::kProductRankingViewController,
                         QVScreens::plain<QVProductRankingViewController>());
  screens.registerScreen(QVScreenNames::kBannerHTMLLinkViewController,
                         [](const QVScreenValues& values) {
                           auto page = ui::ViewController::create<QVBannerHTMLLinkViewController>();
                           // A null banner is passed on as it is; the page then has an empty title
                           // and address.
                           page->setBanner(values.banner);
                           return page;
                         });
  screens.registerScreen(QVScreenNames::kExplainViewController,
                         titled<QVExplainViewController>("实盘说明"));
  screens.registerScreen(QVScreenNames::kFAQViewController,
                         titled<QVFAQViewController>("常见问题"));
  screens.registerScreen(QVScreenNames::kExplainDetailViewController,
                         [](const QVScreenValues& values) {
                           auto page = ui::ViewController::create<QVExplainDetailViewController>();
                           // There is no fallback title here: without one the title stays as
                           // created, and the detail page logs its screen view under it. A missing
                           // address becomes an empty string.
                           if (values.title) page->setTitle(*values.title);
                           page->setDetailUrl(values.detailUrl.value_or(QString()));
                           return page;
                         });
}

}  // namespace QVDiscoveryScreens
