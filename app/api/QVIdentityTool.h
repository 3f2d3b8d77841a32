/*
 * Declares the request that submits a name and identity number for the signed-in user.
 */
#pragma once

#include <QString>
#include <optional>

#include "app/core/QVBaseTool.h"

// A forward declaration suffices here; callers reading the result include QVIdentity.h.
struct QVIdentityModel;

// Real-name verification.
class QVIdentityTool : public QVBaseTool {
 public:
  static void identityWithName(const std::optional<QString>& name,
                               const std::optional<QString>& id_num,
                               Success<QVIdentityModel> success, Failure failure,
                               Completion completion);
};
