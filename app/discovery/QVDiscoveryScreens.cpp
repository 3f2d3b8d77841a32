#include "app/discovery/QVDiscoveryScreens.h"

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
  return [fallback](const QVScreenValues& values) {
    auto screen = ui::ViewController::create<Screen>();
    screen->setTitle(values.title.value_or(QString::fromUtf8(fallback)));
    return screen;
  };
}

}  // namespace

void registerAll() {
  auto& screens = QVScreens::shared();
  screens.registerScreen(QStringLiteral("QVFindViewController"),
                         QVScreens::plain<QVFindViewController>());
  screens.registerScreen(QStringLiteral("QVHotProductsViewController"),
                         QVScreens::plain<QVHotProductsViewController>());
  screens.registerScreen(QStringLiteral("QVProductRankingViewController"),
                         QVScreens::plain<QVProductRankingViewController>());
  screens.registerScreen(QStringLiteral("QVBannerHTMLLinkViewController"),
                         [](const QVScreenValues& values) {
                           auto page = ui::ViewController::create<QVBannerHTMLLinkViewController>();
                           page->setBanner(values.banner);
                           return page;
                         });
  screens.registerScreen(QStringLiteral("QVExplainViewController"),
                         titled<QVExplainViewController>("实盘说明"));
  screens.registerScreen(QStringLiteral("QVFAQViewController"),
                         titled<QVFAQViewController>("常见问题"));
  screens.registerScreen(QStringLiteral("QVExplainDetailViewController"),
                         [](const QVScreenValues& values) {
                           auto page = ui::ViewController::create<QVExplainDetailViewController>();
                           if (values.title) page->setTitle(*values.title);
                           page->setDetailUrl(values.detailUrl.value_or(QString()));
                           return page;
                         });
}

}  // namespace QVDiscoveryScreens
