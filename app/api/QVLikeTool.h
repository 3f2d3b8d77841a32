#pragma once

#include <QString>
#include <optional>

#include "app/core/QVBaseTool.h"

struct QVModel;

// Puts an object (a product) into the signed-in user's watchlist and takes it out. Flipping
// the product's `like` and announcing the change are the callers' work.
class QVLikeTool : public QVBaseTool {
 public:
  static void likeProduct(const std::optional<QString>& obj_type, std::optional<qint64> obj_id,
                          Success<QVModel> success, Failure failure, Completion completion);
  static void unLikeProduct(const std::optional<QString>& obj_type, std::optional<qint64> obj_id,
                            Success<QVModel> success, Failure failure, Completion completion);
};
