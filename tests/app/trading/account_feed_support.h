#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/api/QVPositions.h"
#include "app/core/QVAppNotifications.h"
#include "app/trading/QVPusherManger.h"
#include "platform/ui/testing/test_driver.h"

// Account snapshots as the feed builds them, and their delivery to the screens, for the tests of
// every screen that follows the feed.
namespace tradingtest {

// A holding as the feed builds it.
inline std::shared_ptr<QVHolds> holding(const QString& symbol, double qty, double avg, double value,
                                        std::optional<qint64> leverage = 100,
                                        std::optional<double> converted = std::nullopt,
                                        int precision = 2) {
  auto hold = std::make_shared<QVHolds>();
  hold->symbol = symbol;
  hold->name = symbol;
  hold->qty = qty;
  hold->avg_px = avg;
  hold->value = value;
  hold->leverage = leverage;
  hold->converted_profit_and_loss = converted;
  hold->profit_and_loss = converted;
  hold->precision = precision;
  hold->product_id = 101;
  hold->currency = QStringLiteral("USD");
  return hold;
}

inline std::shared_ptr<QVPositions> snapshot(std::vector<std::shared_ptr<QVHolds>> holds,
                                             std::optional<double> accountValue = 10000,
                                             std::optional<double> usedMargin = 100) {
  auto position = std::make_shared<QVPositions>();
  position->account_value = accountValue;
  position->used_margin = usedMargin;
  position->holds = std::move(holds);
  return position;
}

// Hands the screens an account snapshot as the feed does.
inline void deliverSnapshot(ui::TestDriver& driver, std::shared_ptr<QVPositions> position) {
  QVPusherManger::sharedManager()->setPosition(std::move(position));
  QVNotify::post(QVNotes::ReloadView);
  driver.runUntilIdle();
}

}  // namespace tradingtest
