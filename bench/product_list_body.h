/*
 * Builds a product list answer as JSON text by filling one template per index; every value follows
 * from the index alone, so equal counts give identical bytes and runs can be compared.
 */
#pragma once

#include <QByteArray>
#include <QString>

// The market lists' answer as the service sends it: {"msg": "", "products": [...]} with
// `count` products of mixed markets, about 560 bytes each.
inline QByteArray productListBody(int count) {
  // Paired by position with the symbols below and picked with i % 5, so both arrays must keep five
  // entries in the same order.
  static const char* const names[] = {"欧元美元", "黄金", "原油", "恒生指数", "腾讯控股"};
  static const char* const symbols[] = {"EUR/USD", "XAU/USD", "CL", "HSI", "00700"};
  QByteArray body = R"({"msg":"","products":[)";
  for (int i = 0; i < count; ++i) {
    const double price = 1.0 + i * 0.731;
    // The arg() calls fill the markers in rising order, so their sequence must match the
    // numbering; %1 appears twice. For i = 7: id 1007, symbol CL, prev_close 6.11700, status true,
    // precision 5, change -1.11, buy_count 91 and subscribe 0.
    const QString product =
        QStringLiteral(
            R"({"id":%1,"name":"%2","en_name":"Product %1","symbol":"%3","ptrade_count":null,)"
            R"("win_rate":null,"avg_rate":null,"prev_close":%4,"category":%5,"sub_category":%6,)"
            R"("status":%7,"precision":%8,"usd_rate":0.1456,"current_price":%9,)"
            R"("change_in_percent":%10,"published":true,"leverage":100,"like":%11,)"
            R"("buy_count":%12,"sell_count":%13,"orders_count":%14,"bid_price":%15,)"
            R"("offer_price":%16,"t":%17,"subscribe":%18})")
            .arg(1000 + i)
            .arg(QString::fromUtf8(names[i % 5]))
            .arg(QLatin1String(symbols[i % 5]))
            .arg(price, 0, 'f', 5)
            .arg(i % 3)
            .arg(i % 6)
            .arg(QLatin1String(i % 4 ? "true" : "false"))
            .arg(2 + i % 4)
            .arg(price * 1.002, 0, 'f', 5)
            .arg((i % 7 - 3) * 0.37, 0, 'f', 2)
            .arg(QLatin1String(i % 2 ? "true" : "false"))
            .arg(i * 13 % 997)
            .arg(i * 7 % 991)
            .arg(i * 20 % 1988)
            .arg(price * 1.0019, 0, 'f', 5)
            .arg(price * 1.0021, 0, 'f', 5)
            .arg(1500000000000LL + i * 1000)
            .arg(i % 5 == 0 ? 1 : 0);
    // Written before each product but the first, so no comma trails and a count of zero gives an
    // empty array.
    if (i) body += ',';
    body += product.toUtf8();
  }
  body += "]}";
  return body;
}
