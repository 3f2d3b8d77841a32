// The discovery page's banners and their pictures.
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <string>

#include "tools/broker/banner_image.h"
#include "tools/broker/record_routes.h"
#include "tools/broker/route_support.h"
#include "tools/broker/store.h"

namespace broker::records {
namespace {

constexpr long long kGoldProduct = 201;

boost::json::object banner(const Store& store, int id, const char* title, const char* type) {
  return boost::json::object{
      {"id", id},
      {"title", title},
      {"url", store.absoluteUrl("/banners/" + std::to_string(id) + ".png")},
      {"type", type},
  };
}

}  // namespace

// Five banners, one of each kind the router opens: a web page of the web host, a product, a
// document page, the product rankings and the profile editor (which asks for a sign-in).
Answer bannersList(const ReceivedRequest&, const PathParams&, Store& store) {
  boost::json::array banners;

  boost::json::object guide = banner(store, 1, "新手入门指南", "h5");
  guide["link"] = store.absoluteUrl("/live_h5_guide");
  banners.push_back(std::move(guide));

  boost::json::object gold = banner(store, 2, "现货黄金 行情火热", "app");
  gold["push_key"] = "1";
  boost::json::object goldOption{{"product_id", kGoldProduct}};
  if (const DemoProduct* product = store.findProduct(kGoldProduct)) {
    goldOption["chart_name"] = product->name;
    goldOption["chart_symbol"] = product->symbol;
    goldOption["chart_sub_category"] = std::to_string(product->sub_category);
  }
  gold["option"] = std::move(goldOption);
  banners.push_back(std::move(gold));

  boost::json::object trading = banner(store, 3, "关于交易", "app");
  trading["push_key"] = "3";
  trading["option"] = boost::json::object{{"faq_title", "关于交易"},
                                          {"faq_url", store.absoluteUrl("/live_about_trade")}};
  banners.push_back(std::move(trading));

  boost::json::object rankings = banner(store, 4, "涨跌排行", "app");
  rankings["push_key"] = "14";
  rankings["option"] = boost::json::object{};
  banners.push_back(std::move(rankings));

  boost::json::object profile = banner(store, 5, "完善资料领赠金", "app");
  profile["push_key"] = "10";
  banners.push_back(std::move(profile));

  return Answer::json(200, boost::json::object{{"banners", std::move(banners)}});
}

// "<n>.png" for the banners' pictures; 404 for any other name.
Answer bannerPicture(const ReceivedRequest&, const PathParams& params, Store&) {
  const std::string& file = params.at("file");
  constexpr std::string_view kSuffix = ".png";
  if (file.size() <= kSuffix.size() || !file.ends_with(kSuffix)) return Answer::notFound();
  const auto number = wholeNumber(std::string_view(file).substr(0, file.size() - kSuffix.size()));
  if (!number || *number < 1 || *number > kBannerDesigns) return Answer::notFound();
  return Answer::raw(200, bannerPng(int(*number)), "image/png");
}

}  // namespace broker::records
