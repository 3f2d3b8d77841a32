#pragma once

#include <QString>
#include <memory>

#include "platform/ui/containers/table_view_cell.h"

struct InvideRule;

// One invitation rule, laid out in code (QVInvideRuleLayout), clear and without selection
// highlighting, with a "#dddddd" hairline 0.5 above its lower edge. setInvideRule adds the
// rule's views and writes the content height into the rule's `cellHeight`; each call adds a new
// set, so a row keeps one cell of its own and gives it its rule once.
class QVInvideRuleCell : public ui::TableViewCell {
 public:
  QVInvideRuleCell(ui::TableViewCellStyle style, const QString& reuseIdentifier);
  ~QVInvideRuleCell() override;

  void setInvideRule(const std::shared_ptr<InvideRule>& rule);
  const std::shared_ptr<InvideRule>& invideRule() const { return rule_; }

  // Overridden from ui::TableViewCell:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  std::shared_ptr<InvideRule> rule_;
  std::shared_ptr<ui::View> separator_;
};
