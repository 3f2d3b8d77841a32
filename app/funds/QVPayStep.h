#pragma once

#include <memory>

#include "platform/ui/views/view_controller.h"

struct QVDepositModel;
struct QVDepositNew;

// What the deposit flow's container reads of the step on screen when it moves to the next one
// (by these names): the amount step offers the options and the deposit, the payment-method
// step the chosen type and the deposit, the remittance form the created deposit. A step that
// offers nothing answers null or 0.
class QVPayStep {
 public:
  virtual ~QVPayStep() = default;
  virtual std::shared_ptr<QVDepositNew> depositData() const { return nullptr; }
  virtual std::shared_ptr<QVDepositModel> depositModel() const { return nullptr; }
  virtual qint64 payType() const { return 0; }
};
