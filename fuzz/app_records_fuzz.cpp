// Maps arbitrary bytes onto the app's records the way their requests and the account feed do:
// a product list (split into open and closed markets; from the body's text as the request tools
// map it, and from its document), an account snapshot with its holdings read from the node's
// children, an order, alone and as a placed order's result, a remote notification's payload and
// a banner target. Nothing may crash, every product lands in
// exactly one market group, and a payload's record is the one its type names.
#include <QByteArray>
#include <boost/json/value.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "app/api/QVBanner.h"
#include "app/api/QVJPushModel.h"
#include "app/api/QVOrder.h"
#include "app/api/QVPositions.h"
#include "app/api/QVProducts.h"
#include "platform/json/mapper.h"
#include "platform/services/realtime_snapshot.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  // The records the request tools build, from the body's text as they do.
  if (auto products = jsonmap::mapBody<QVProducts>(bytes)) {
    if (products->openProducts.size() + products->closeProducts.size() != products->products.size())
      __builtin_trap();
    products->sortProducts();
  }
  jsonmap::mapBody<QVOrders>(bytes);
  jsonmap::mapBody<QVOrderModel>(bytes);

  const auto body = jsonmap::parse(bytes);
  if (!body) return 0;

  if (auto products = jsonmap::mapObject<QVProducts>(body.get())) {
    if (products->openProducts.size() + products->closeProducts.size() != products->products.size())
      __builtin_trap();
    products->sortProducts();
  }

  const svc::RealtimeSnapshot account(QStringLiteral("7"), body);
  if (auto position = jsonmap::mapObject<QVPositions>(account.valueInExportFormat().get())) {
    for (const svc::RealtimeSnapshot& child : account.children())
      jsonmap::mapObject<QVHolds>(child.valueInExportFormat().get());
  }

  jsonmap::mapObject<QVOrder>(body.get());
  jsonmap::mapObject<QVOrderModel>(body.get());
  jsonmap::mapObject<QVOrders>(body.get());

  if (const auto payload = QVJPushModel::modelWithPayload(*body)) {
    const QString type = payload->type.value_or(QString());
    const bool matches = type == QLatin1String("live_follow")
                             ? bool(std::dynamic_pointer_cast<QVJPushProduct>(payload))
                         : type == QLatin1String("message")
                             ? bool(std::dynamic_pointer_cast<QVJPushMessage>(payload))
                             : type == QLatin1String("subscribe_price") &&
                                   std::dynamic_pointer_cast<QVJPushRemind>(payload);
    if (!matches || payload->applicationState != 0) __builtin_trap();
  }
  jsonmap::mapObject<QVBanner>(body.get());
  return 0;
}
