// The web host's pages and pictures (the broker is the web host too): the user agreement, a
// product's web chart and the users' avatars, drawn or uploaded.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/broker/avatar_image.h"
#include "tools/broker/record_routes.h"
#include "tools/broker/route_support.h"
#include "tools/broker/store.h"

namespace broker::records {
namespace {

constexpr char kHtml[] = "text/html; charset=utf-8";
constexpr int kChartDays = 30;

std::string escapeHtml(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", std::clamp(decimals, 0, 10), value);
  return text;
}

// The closes as a row of bars standing on one line, from a tenth of `height` pixels for the
// lowest close to all of it for the highest.
std::string closeBars(const std::vector<double>& closes, int precision, int height) {
  const auto [low, high] = std::minmax_element(closes.begin(), closes.end());
  const double range = *high - *low;
  std::string bars = "<div class=\"chart\">";
  for (const double close : closes) {
    const double share = range > 0 ? (close - *low) / range : 1;
    const int pixels = int(height * (0.1 + 0.9 * share) + 0.5);
    bars += "<div class=\"bar\" style=\"height:" + std::to_string(pixels) + "px\" title=\"" +
            fixed(close, precision) + "\"></div>";
  }
  return bars + "</div>";
}

}  // namespace

Answer pagesUserAgreement(const ReceivedRequest&, const PathParams&, Store&) {
  return Answer::raw(200, R"(<!DOCTYPE html>
<html lang="zh-CN"><head><meta charset="utf-8"><title>阔维用户使用协议</title>
<style>body{font-family:sans-serif;margin:16px;color:#333;line-height:1.6}
h1{font-size:20px;color:#d6262e}h2{font-size:16px;margin-top:20px}</style></head>
<body><h1>阔维用户使用协议</h1>
<p>欢迎使用阔维交易。请您在注册和使用前仔细阅读本协议；您注册或使用本服务，即表示您同意本协议。</p>
<h2>一、账户</h2><p>您应提供真实、准确的注册信息，并妥善保管账户与密码。因您保管不善造成的损失由您自行承担。</p>
<h2>二、交易风险</h2><p>保证金交易具有杠杆效应，价格波动可能使您损失全部保证金。请根据自身情况谨慎交易。</p>
<h2>三、隐私</h2><p>我们仅为提供服务而收集和使用您的信息，未经您同意不会向第三方提供。</p>
<h2>四、其他</h2><p>本协议的修改将在应用内公布。如有疑问，请联系客服。</p>
</body></html>
)",
                     kHtml);
}

// The product's last closes drawn with CSS alone; "?isLandscape=1" lays it out for a
// landscape screen.
Answer pagesProductChart(const ReceivedRequest& request, const PathParams& params, Store& store) {
  const auto id = pathInt(params, "id");
  const DemoProduct* product = id ? store.findProduct(*id) : nullptr;
  if (!product) return Answer::notFound();
  const bool landscape = paramText(request, "isLandscape") == "1";
  const std::vector<double> closes = dailyCloses(store, *product, kChartDays);
  const std::string title = escapeHtml(product->name) + " (" + escapeHtml(product->symbol) + ")";
  const int height = landscape ? 220 : 160;
  return Answer::raw(
      200,
      "<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta charset=\"utf-8\"><title>" + title +
          "</title>\n<style>body{font-family:sans-serif;margin:8px;color:#333}"
          "h1{font-size:16px;margin:0 0 8px}p{font-size:12px;color:#999;margin:4px 0}"
          ".chart{height:" +
          std::to_string(height) + "px;line-height:" + std::to_string(height) +
          "px;border-bottom:1px solid #ccc;white-space:nowrap}"
          ".bar{display:inline-block;vertical-align:bottom;width:3%;margin-right:0.3%;"
          "background:#d6262e}</style>"
          "</head>\n<body class=\"" +
          (landscape ? "landscape" : "portrait") + "\"><h1>" + title + "</h1>\n" +
          closeBars(closes, product->precision, height) + "\n<p>近" + std::to_string(kChartDays) +
          "日收盘价 " + fixed(closes.front(), product->precision) + " — " +
          fixed(closes.back(), product->precision) + "</p>\n</body></html>\n",
      kHtml);
}

// A picture a user uploaded, or "<user id>.png" drawn for a user the broker knows.
Answer avatarsShow(const ReceivedRequest&, const PathParams& params, Store& store) {
  const std::string& file = params.at("file");
  if (const auto uploaded = store.uploadedAvatars.find(file);
      uploaded != store.uploadedAvatars.end())
    return Answer::raw(200, uploaded->second, "image/jpeg");
  constexpr std::string_view kSuffix = ".png";
  if (file.size() <= kSuffix.size() || !file.ends_with(kSuffix)) return Answer::notFound();
  const auto id = wholeNumber(std::string_view(file).substr(0, file.size() - kSuffix.size()));
  if (!id ||
      (!store.findUser(*id) && !store.records.findTrader(*id) && !store.records.findInvitee(*id)))
    return Answer::notFound();
  return Answer::raw(200, avatarPng(*id), "image/png");
}

}  // namespace broker::records
