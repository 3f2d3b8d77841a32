#pragma once

#include <memory>
#include <vector>

#include "platform/ui/views/view.h"

namespace ui {
class Label;
}

// A panel for the six figures of one transaction that no screen uses: it declares a caption and
// a value label per figure but builds only six grey blocks, 44 × scale high, the odd ones over
// the left half and the even ones over the right half, in three rows from 12 × scale down. The
// scale is W ÷ 375 for screens wider than 375 up to 414 points, else 1.
class QVTransactionDetailView : public ui::View {
 public:
  explicit QVTransactionDetailView(const QRectF& frame = {});
  ~QVTransactionDetailView() override;

  double scale() const { return scale_; }
  // The blocks in the order they were made (1 to 6).
  const std::vector<std::shared_ptr<ui::View>>& blocks() const { return blocks_; }
  // Never made, as the panel has always been: every label is null.
  const std::shared_ptr<ui::Label>& numLabel() const { return numLabel_; }

 protected:
  void initialize() override;

 private:
  double scale_ = 1;
  std::vector<std::shared_ptr<ui::View>> blocks_;
  std::shared_ptr<ui::Label> numLabel_;
  std::shared_ptr<ui::Label> numValueLabel_;
  std::shared_ptr<ui::Label> profitLabel_;
  std::shared_ptr<ui::Label> profitValueLabel_;
  std::shared_ptr<ui::Label> capitalLabel_;
  std::shared_ptr<ui::Label> capitalValueLabel_;
  std::shared_ptr<ui::Label> percentageLabel_;
  std::shared_ptr<ui::Label> percentageValueLabel_;
  std::shared_ptr<ui::Label> costLabel_;
  std::shared_ptr<ui::Label> costValueLabel_;
  std::shared_ptr<ui::Label> ratioLabel_;
  std::shared_ptr<ui::Label> ratioValueLabel_;
};
