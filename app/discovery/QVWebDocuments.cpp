/*
 * Holds the fixed tables of web pages and turns a table path into a full address on the configured
 * host. The last step passes an address to a web view only if its scheme is http or https.
 */
#include "app/discovery/QVWebDocuments.h"

#include "platform/runtime/log.h"
#include "platform/runtime/settings.h"
#include "platform/ui/web/web_view.h"

namespace QVWebDocuments {

const std::array<Document, 3>& explainDocuments() {
  static const std::array<Document, 3> documents{{
      {"阔维用户使用协议", "", "/live_useragreement"},
      {"阔维免责声明", "", "/live_disclaimer"},
      {"国外券商帮助文档", "", "/live_help"},
  }};
  return documents;
}

const std::array<Document, 3>& faqDocuments() {
  static const std::array<Document, 3> documents{{
      {"关于账户", "que_ico_acc", "/live_about_account"},
      {"关于交易", "que_ico_tra", "/live_about_trade"},
      {"关于资金", "que_ico_cap", "/live_about_fund"},
  }};
  return documents;
}

QUrl documentUrl(const QString& path) {
  // Table paths start with a slash, so resolving replaces any path webHost has: "/app" on the host
  // and "/live_help" here give "/live_help".
  return QUrl(rt::settings().webHost).resolved(QUrl(path));
}

bool loadWebAddress(ui::WebView& view, const QUrl& address, const QString& page) {
  const QString scheme = address.scheme().toLower();
  if (!address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
    // The two-argument arg() fills both places in one pass, so a "%2" inside `page` stays as text.
    // Cutting the scheme to 16 characters keeps the line short.
    rt::logWarning(QStringLiteral("%1: not a web address (scheme \"%2\"); nothing loaded")
                       .arg(page, scheme.left(16)));
    return false;
  }
  view.loadRequest(address);
  return true;
}

}  // namespace QVWebDocuments
