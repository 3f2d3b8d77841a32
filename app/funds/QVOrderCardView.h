#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/views/view.h"

namespace ui {
class Button;
class Label;
}  // namespace ui
struct QVDeposit;

// The base of the order detail's payment cards: white rows of a grey caption at the left and a
// value after it, the rows sharing the card's height, a thin line under each; a row may end in
// a "复制" button with a 0.5-point app-red border and corner radius 2.
class QVOrderCardView : public ui::View {
 public:
  const std::shared_ptr<QVDeposit>& deposit() const { return deposit_; }
  // Stores the deposit and fills the labels that depend on it.
  void setDeposit(std::shared_ptr<QVDeposit> deposit);

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  struct Row {
    std::shared_ptr<ui::Label> caption;
    std::shared_ptr<ui::Label> value;
    std::shared_ptr<ui::Button> copy;
    std::shared_ptr<ui::View> line;
  };

  // Adds a row; `copy` set adds the button, which runs it.
  std::shared_ptr<ui::Label> addRow(const QString& caption, const QString& value = {},
                                    std::function<void()> copy = nullptr);
  std::shared_ptr<ui::Button> copyButtonOfRow(std::size_t row) const { return rows_[row].copy; }
  virtual void fill(const QVDeposit& deposit) = 0;

 private:
  std::shared_ptr<QVDeposit> deposit_;
  std::vector<Row> rows_;
};
