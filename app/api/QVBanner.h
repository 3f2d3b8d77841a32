#pragma once

#include <memory>
#include <vector>

#include "app/core/QVModel.h"

// The parameters an app target may need; each target reads only the fields that concern it.
struct QVBannerOption : QVModel {
  std::optional<qint64> product_id;
  std::optional<QString> chart_name;
  std::optional<QString> chart_symbol;
  std::optional<QString> chart_sub_category;  // carried; nothing reads it
  std::optional<QString> faq_url;
  std::optional<QString> faq_title;
  std::optional<qint64> user_id;
  std::optional<qint64> match_id;
};
BOOST_DESCRIBE_STRUCT(QVBannerOption, (QVModel),
                      (product_id, chart_name, chart_symbol, chart_sub_category, faq_url, faq_title,
                       user_id, match_id))

// A banner of the discovery page, and the app's one form of a target: type "h5" leads to the
// web page `link` titled `title`; type "app" to the screen of `push_key` ("1" to "16") with
// the parameters of `option`; any other type leads nowhere.
struct QVBanner : QVModel {
  std::optional<qint64> id;
  std::optional<QString> title;
  std::optional<QString> url;  // the banner's picture
  std::optional<QString> link;
  std::optional<QString> type;
  std::optional<QString> push_key;
  std::shared_ptr<QVBannerOption> option;
};
BOOST_DESCRIBE_STRUCT(QVBanner, (QVModel), (id, title, url, link, type, push_key, option))

// The result of the banner request: the banners in the server's order.
struct QVBanners : QVModel {
  std::vector<std::shared_ptr<QVBanner>> banners;
};
BOOST_DESCRIBE_STRUCT(QVBanners, (QVModel), (banners))
