#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// The service's web chart page of a product: the settings' web host, path
// "/live/products/<id>/chart", and "?isLandscape=1" for the landscape screen. The id goes into
// the path, so only an id of digits makes an address; any other gives none and nothing loads.
namespace QVChartWebPage {

std::optional<QUrl> address(const QString& productId, bool landscape);

}  // namespace QVChartWebPage
