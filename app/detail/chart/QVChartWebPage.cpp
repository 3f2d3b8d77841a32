/*
 * Builds a chart page address from a product id and an orientation flag, and refuses an id with
 * any character other than the ASCII digits 0 to 9.
 */
#include "app/detail/chart/QVChartWebPage.h"

#include <algorithm>

#include "platform/runtime/settings.h"

namespace QVChartWebPage {

std::optional<QUrl> address(const QString& productId, bool landscape) {
  const bool digits =
      !productId.isEmpty() && std::all_of(productId.begin(), productId.end(),
                                          [](QChar c) { return c >= u'0' && c <= u'9'; });
  if (!digits) return std::nullopt;
  QUrl page(rt::settings().webHost);
  // One trailing slash of the host's path is dropped first, so a path of "/m/" gives
  // "/m/live/products/7/chart" without a double slash.
  page.setPath(page.path().chopped(page.path().endsWith(u'/') ? 1 : 0) +
               QStringLiteral("/live/products/%1/chart").arg(productId));
  if (landscape) page.setQuery(QStringLiteral("isLandscape=1"));
  return page;
}

}  // namespace QVChartWebPage
