#pragma once

#include <QStringList>
#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class Button;
}

// The column head above the trading tab's lists (interface file "QVTransactionTableHeadview"):
// three grey titles, the first at the left, the second centred, the third at the right; the
// titles carry no action.
class QVTransactionTableHeadview : public ui::View {
 public:
  // The interface file's view with the three titles (items 0, 1 and 2 of `titles`).
  static std::shared_ptr<QVTransactionTableHeadview> initWithTitleArrays(const QStringList& titles);

  explicit QVTransactionTableHeadview(const QRectF& frame = {});
  ~QVTransactionTableHeadview() override;

  const std::shared_ptr<ui::Button>& leftButton() const { return leftButton_; }
  const std::shared_ptr<ui::Button>& centerButton() const { return centerButton_; }
  const std::shared_ptr<ui::Button>& rightButton() const { return rightButton_; }

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  std::shared_ptr<ui::Button> leftButton_;
  std::shared_ptr<ui::Button> centerButton_;
  std::shared_ptr<ui::Button> rightButton_;
};

// The panel of a holding's three actions (interface file "QVTransactionHandleView"), 133 × 133
// with a soft black shadow: "平仓", "加仓" and "止盈/止损", one over the other.
class QVTransactionHandleView : public ui::View {
 public:
  static constexpr double kSide = 133;

  static std::shared_ptr<QVTransactionHandleView> init();

  explicit QVTransactionHandleView(const QRectF& frame = {});
  ~QVTransactionHandleView() override;

  const std::shared_ptr<ui::Button>& closeButton() const { return closeButton_; }
  const std::shared_ptr<ui::Button>& addButton() const { return addButton_; }
  const std::shared_ptr<ui::Button>& earlyButton() const { return earlyButton_; }

 protected:
  void initialize() override;

 private:
  std::shared_ptr<ui::Button> closeButton_;
  std::shared_ptr<ui::Button> addButton_;
  std::shared_ptr<ui::Button> earlyButton_;
};

// The notice after a holding was closed (interface file "QVPositionCloseWarningView"), 284 × 34:
// fully visible for 1.5 s, then it fades out in 0.5 s and removes itself. The scheduled fade
// keeps it alive until it has run.
class QVPositionCloseWarningView : public ui::View {
 public:
  static std::shared_ptr<QVPositionCloseWarningView> init();

  explicit QVPositionCloseWarningView(const QRectF& frame = {});
  ~QVPositionCloseWarningView() override;

  void dismissView();

 protected:
  void initialize() override;
};
