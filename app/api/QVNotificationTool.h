#pragma once

#include <optional>

#include "app/core/QVBaseTool.h"

struct QVNotifications;

// The signed-in user's notices, a page at a time, of one category (0 system, 1 price alerts).
class QVNotificationTool : public QVBaseTool {
 public:
  static void notificationsWithPage(std::optional<qint64> page, std::optional<qint64> per_page,
                                    std::optional<qint64> offset, std::optional<qint64> category,
                                    Success<QVNotifications> success, Failure failure,
                                    Completion completion);
};
