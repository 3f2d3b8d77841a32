// The web host's pages and pictures (the broker is the web host too): the documents (user
// agreement, disclaimer, help, the three FAQ pages), the web banner's page, a product's web
// chart and the users' avatars, drawn or uploaded.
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
// Each bar takes 3% of the chart's width plus a 0.3% margin, so 30 bars fill 99% of it. The row
// does not wrap, so more days need narrower bars or they run past the edge.
constexpr int kChartDays = 30;

// Goes byte by byte, which leaves UTF-8 text whole because no byte of a multi-byte character
// equals one of the four replaced here. The single quote passes unchanged, so the result fits
// element text and double-quoted attributes but not single-quoted ones. For example, "A&B<C"
// becomes "A&amp;B&lt;C".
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

// The decimals are held to 0 through 10 whatever the product's data says, and snprintf ends the
// text within the buffer. For example, 1.5 with 3 decimals gives "1.500".
std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", std::clamp(decimals, 0, 10), value);
  return text;
}

// The closes as a row of bars standing on one line, from a tenth of `height` pixels for the
// lowest close to all of it for the highest.
std::string closeBars(const std::vector<double>& closes, int precision, int height) {
  // The closes must hold at least one value: for an empty list both iterators are the end and may
  // not be read.
  const auto [low, high] = std::minmax_element(closes.begin(), closes.end());
  const double range = *high - *low;
  std::string bars = "<div class=\"chart\">";
  for (const double close : closes) {
    // When all closes are equal the range is 0; the test avoids dividing by it and gives each bar
    // the full height.
    const double share = range > 0 ? (close - *low) / range : 1;
    // Adding 0.5 before the cut to int rounds to the nearest pixel. With a height of 160 and
    // closes 10, 15 and 20, the shares are 0, 0.5 and 1 and the bars 16, 88 and 160 pixels.
    const int pixels = int(height * (0.1 + 0.9 * share) + 0.5);
    bars += "<div class=\"bar\" style=\"height:" + std::to_string(pixels) + "px\" title=\"" +
            fixed(close, precision) + "\"></div>";
  }
  return bars + "</div>";
}

// A document of the web host: a title and its sections, in the pages' one style sheet.
Answer documentPage(const char* title, const char* body) {
  // Title and body go into the page as they are, the title twice (head and heading), so they must
  // already be valid HTML. The callers here pass only literals; text from data has to go through
  // escapeHtml first.
  return Answer::raw(200,
                     std::string(R"(<!DOCTYPE html>
<html lang="zh-CN"><head><meta charset="utf-8"><title>)") +
                         title + R"(</title>
<style>body{font-family:sans-serif;margin:16px;color:#333;line-height:1.6}
h1{font-size:20px;color:#d6262e}h2{font-size:16px;margin-top:20px}</style></head>
<body><h1>)" + title + "</h1>\n" +
                         body + "</body></html>\n",
                     kHtml);
}

}  // namespace

// This handler and the other document handlers use none of their arguments; they take them because
// the route table calls each handler with the same three.
Answer pagesUserAgreement(const ReceivedRequest&, const PathParams&, Store&) {
  return documentPage(
      "阔维用户使用协议",
      R"(<p>欢迎使用阔维交易。请您在注册和使用前仔细阅读本协议；您注册或使用本服务，即表示您同意本协议。</p>
<h2>一、账户</h2><p>您应提供真实、准确的注册信息，并妥善保管账户与密码。因您保管不善造成的损失由您自行承担。</p>
<h2>二、交易风险</h2><p>保证金交易具有杠杆效应，价格波动可能使您损失全部保证金。请根据自身情况谨慎交易。</p>
<h2>三、隐私</h2><p>我们仅为提供服务而收集和使用您的信息，未经您同意不会向第三方提供。</p>
<h2>四、其他</h2><p>本协议的修改将在应用内公布。如有疑问，请联系客服。</p>
)");
}

Answer pagesDisclaimer(const ReceivedRequest&, const PathParams&, Store&) {
  return documentPage("阔维免责声明",
                      R"(<p>本应用提供的行情、资讯与高手交易动态仅供参考，不构成任何投资建议。</p>
<h2>一、行情数据</h2><p>行情来自第三方报价，可能存在延迟或误差；请以成交价格为准。</p>
<h2>二、投资风险</h2><p>保证金交易风险较高，您应自行判断并承担交易结果。</p>
<h2>三、服务中断</h2><p>因网络、设备或不可抗力造成的服务中断，我们将尽力恢复，但不承担由此产生的损失。</p>
)");
}

Answer pagesHelp(const ReceivedRequest&, const PathParams&, Store&) {
  return documentPage("国外券商帮助文档",
                      R"(<p>阔维与海外持牌券商合作，为您提供外汇、贵金属、股指与美股交易。</p>
<h2>开户</h2><p>注册并完成实名认证后，即可开通实盘账户。</p>
<h2>入金与出金</h2><p>支持在线支付与银行汇款入金；出金将在一至三个工作日内到账。</p>
<h2>交易时间</h2><p>各品种交易时间以券商公布为准，休市期间无法下单。</p>
)");
}

Answer pagesAboutAccount(const ReceivedRequest&, const PathParams&, Store&) {
  return documentPage("关于账户",
                      R"(<h2>如何注册？</h2><p>在登录页点击“注册”，填写手机号和验证码即可。</p>
<h2>忘记密码怎么办？</h2><p>在登录页点击“忘记密码”，通过手机或邮箱找回。</p>
<h2>为什么要实名认证？</h2><p>实盘交易与出金需要核实您的身份，以保障账户安全。</p>
)");
}

Answer pagesAboutTrade(const ReceivedRequest&, const PathParams&, Store&) {
  return documentPage(
      "关于交易",
      R"(<h2>什么是杠杆？</h2><p>杠杆让您用较少的保证金进行较大金额的交易，盈亏也随之放大。</p>
<h2>即时与委托</h2><p>即时单按当前价格成交；委托单在价格到达您设定的价格时成交。</p>
<h2>止盈与止损</h2><p>为持仓设置止盈止损，价格到达时系统自动平仓。</p>
)");
}

Answer pagesAboutFund(const ReceivedRequest&, const PathParams&, Store&) {
  return documentPage("关于资金",
                      R"(<h2>如何入金？</h2><p>在“我的”页面选择入金，支持在线支付与银行汇款。</p>
<h2>出金多久到账？</h2><p>出金申请审核通过后，一至三个工作日内到账。</p>
<h2>资金安全吗？</h2><p>客户资金存放于券商的独立托管账户，与公司资金分开管理。</p>
)");
}

// The page the demo's web banner leads to.
Answer pagesGuide(const ReceivedRequest&, const PathParams&, Store&) {
  return documentPage("新手入门指南", R"(<p>三步开始您的第一笔交易：</p>
<h2>1. 看行情</h2><p>在“行情”页浏览外汇、贵金属、股指与美股的实时报价。</p>
<h2>2. 跟高手</h2><p>在“发现”页查看高手的最新交易，关注您欣赏的高手。</p>
<h2>3. 下单</h2><p>打开品种详情，选择买入或卖出，设置数量即可下单。</p>
)");
}

// The product's last closes drawn with CSS alone; "?isLandscape=1" lays it out for a
// landscape screen.
Answer pagesProductChart(const ReceivedRequest& request, const PathParams& params, Store& store) {
  // A path id that gives no number and an id no product has both end in the same 404. The pointer
  // leads into the store, which the server keeps locked while a handler runs.
  const auto id = pathInt(params, "id");
  const DemoProduct* product = id ? store.findProduct(*id) : nullptr;
  if (!product) return Answer::notFound();
  // Only the exact text "1" selects landscape; a missing or different value gives the portrait
  // page.
  const bool landscape = paramText(request, "isLandscape") == "1";
  // The page needs at least one close: closeBars reads the lowest and highest, and the caption
  // below takes the first and the last.
  const std::vector<double> closes = dailyCloses(store, *product, kChartDays);
  // Name and symbol are escaped here, once, because the finished title is then put into both the
  // head and the heading without further treatment.
  const std::string title = escapeHtml(product->name) + " (" + escapeHtml(product->symbol) + ")";
  // One height serves both the chart box in the style sheet and closeBars, so the highest bar
  // exactly fills the box. Changing only one of them would leave a gap or let bars overflow.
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
  // The route's pattern has to name this part "file", since the lookup has no fallback.
  const std::string& file = params.at("file");
  // Uploads are looked up first and by their whole name, so an upload called "7.png" would hide
  // the picture drawn for user 7.
  if (const auto uploaded = store.uploadedAvatars.find(file);
      uploaded != store.uploadedAvatars.end())
    return Answer::raw(200, uploaded->second, "image/jpeg");
  constexpr std::string_view kSuffix = ".png";
  // The name must be longer than the suffix, so a bare ".png" is refused and the text cut out
  // below is never empty.
  if (file.size() <= kSuffix.size() || !file.ends_with(kSuffix)) return Answer::notFound();
  // For "12.png" the text before the suffix is "12", which gives the id 12.
  const auto id = wholeNumber(std::string_view(file).substr(0, file.size() - kSuffix.size()));
  // The id may belong to an account of the store or to a trader of its records; for any other id
  // nothing is drawn.
  if (!id || (!store.findUser(*id) && !store.records.findTrader(*id))) return Answer::notFound();
  return Answer::raw(200, avatarPng(*id), "image/png");
}

}  // namespace broker::records
