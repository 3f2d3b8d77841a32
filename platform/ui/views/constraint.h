#pragma once

#include <QPointF>
#include <QSizeF>
#include <memory>
#include <vector>

#include "platform/ui/layers/geometry.h"

namespace ui {

class View;

enum class LayoutAttribute {
  NotAnAttribute,
  Left,
  Right,
  Top,
  Bottom,
  Leading,
  Trailing,
  Width,
  Height,
  CenterX,
  CenterY,
  FirstBaseline,
  LastBaseline,
};

enum class LayoutRelation { LessThanOrEqual, Equal, GreaterThanOrEqual };

// item.attribute (relation) toItem.toAttribute × multiplier + constant.
// A missing toItem means the item's superview for edges and centres, and a plain constant
// for width and height. The constraint keeps both views weakly; it belongs to its item.
// Constraints are applied in the layout pass of the item's superview: each one sets one
// attribute of its item, in dependency order (a view whose constraints refer to a sibling is
// placed after that sibling). Per axis: a size comes from a width/height constraint, else from
// two edges, else from the intrinsic content size, else it stays; the position comes from the
// left/top edge, else the right/bottom edge, else the centre, else a baseline. Inequalities
// clamp the value the equalities gave. Priorities are kept but do not take part.
class Constraint {
 public:
  Constraint(std::weak_ptr<View> item, LayoutAttribute attribute, LayoutRelation relation,
             std::weak_ptr<View> toItem, LayoutAttribute toAttribute, double multiplier,
             double constant);

  std::shared_ptr<View> item() const { return item_.lock(); }
  LayoutAttribute attribute() const { return attribute_; }
  LayoutRelation relation() const { return relation_; }
  std::shared_ptr<View> toItem() const { return toItem_.lock(); }
  bool hasToItem() const { return hasToItem_; }
  LayoutAttribute toAttribute() const { return toAttribute_; }
  double multiplier() const { return multiplier_; }
  void setMultiplier(double multiplier);
  double constant() const { return constant_; }
  // Asks the item's superview for a layout pass.
  void setConstant(double constant);
  double priority() const { return priority_; }
  void setPriority(double priority) { priority_ = priority; }
  bool isActive() const { return active_; }
  void setActive(bool active);

  // Same item, attribute, relation, toItem, toAttribute and multiplier.
  bool matches(const Constraint& other) const;

 private:
  void requestLayout() const;

  std::weak_ptr<View> item_;
  LayoutAttribute attribute_;
  LayoutRelation relation_;
  std::weak_ptr<View> toItem_;
  bool hasToItem_;
  LayoutAttribute toAttribute_;
  double multiplier_;
  double constant_;
  double priority_ = 1000;
  bool active_ = true;
};

// Builds constraints for one view in statements such as
//   make.top().equalTo(*other, LayoutAttribute::Bottom).offset(20);
//   make.left().right().equalTo(*superview).inset(15);
//   make.size().equalTo(QSizeF(26, 26));
//   make.centerX().equalTo(*button).offset(-46);
// An attribute call after a relation starts a new statement; offset, inset, insets, sizeOffset,
// centerOffset, multipliedBy, dividedBy and priority change the constraints of the statement
// just made. Used through View::makeConstraints / updateConstraints / remakeConstraints.
class ConstraintMaker {
 public:
  enum class Mode { Make, Update, Remake };

  ConstraintMaker(View& view, Mode mode);
  ConstraintMaker(const ConstraintMaker&) = delete;
  ConstraintMaker& operator=(const ConstraintMaker&) = delete;

  ConstraintMaker& left();
  ConstraintMaker& right();
  ConstraintMaker& top();
  ConstraintMaker& bottom();
  ConstraintMaker& leading();
  ConstraintMaker& trailing();
  ConstraintMaker& width();
  ConstraintMaker& height();
  ConstraintMaker& centerX();
  ConstraintMaker& centerY();
  ConstraintMaker& baseline();  // the last baseline
  ConstraintMaker& firstBaseline();
  ConstraintMaker& lastBaseline();
  ConstraintMaker& edges();   // top, left, bottom, right
  ConstraintMaker& size();    // width, height
  ConstraintMaker& center();  // centerX, centerY

  // The same attribute of `other`.
  ConstraintMaker& equalTo(const View& other);
  ConstraintMaker& equalTo(const View& other, LayoutAttribute attribute);
  // Width and height: that constant; edges and centres: the superview's same attribute + value.
  ConstraintMaker& equalTo(double value);
  ConstraintMaker& equalTo(const QSizeF& size);
  ConstraintMaker& greaterThanOrEqualTo(const View& other);
  ConstraintMaker& greaterThanOrEqualTo(const View& other, LayoutAttribute attribute);
  ConstraintMaker& greaterThanOrEqualTo(double value);
  ConstraintMaker& lessThanOrEqualTo(const View& other);
  ConstraintMaker& lessThanOrEqualTo(const View& other, LayoutAttribute attribute);
  ConstraintMaker& lessThanOrEqualTo(double value);

  ConstraintMaker& offset(double value);
  // Left and top move inwards by the value, right and bottom by minus it.
  ConstraintMaker& inset(double value);
  ConstraintMaker& insets(const EdgeInsets& insets);
  ConstraintMaker& sizeOffset(const QSizeF& offset);
  ConstraintMaker& centerOffset(const QPointF& offset);
  ConstraintMaker& multipliedBy(double factor);
  ConstraintMaker& dividedBy(double divisor);
  ConstraintMaker& priority(double priority);

  // The constraints made so far.
  const std::vector<std::shared_ptr<Constraint>>& made() const { return made_; }
  // Installs what was made on the view, as the mode says.
  void install();

 private:
  ConstraintMaker& add(LayoutAttribute attribute);
  ConstraintMaker& relate(LayoutRelation relation, const View* other,
                          LayoutAttribute otherAttribute, double value);
  ConstraintMaker& relateSize(LayoutRelation relation, const QSizeF& size);

  View& view_;
  Mode mode_;
  std::vector<LayoutAttribute> pending_;
  bool statementClosed_ = false;
  std::vector<std::shared_ptr<Constraint>> statement_;
  std::vector<std::shared_ptr<Constraint>> made_;
};

// Applies the constraints of `superview`'s subviews (called by the layout pass).
void applyConstraints(View& superview);

}  // namespace ui
