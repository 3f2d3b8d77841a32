/*
 * Builds layout constraints through a chained syntax and turns them into view frames. A
 * ConstraintMaker collects attributes, a relation such as equalTo makes one Constraint for each of
 * them, modifiers such as offset adjust that latest statement, and install stores the results on
 * the view and asks its superview for layout. applyConstraints then visits the subviews of one
 * superview, placing the siblings a view depends on before the view itself. It is not a general
 * equation solver: each axis is worked out directly, size first, then position, then the
 * inequality limits.
 */
#include "platform/ui/views/constraint.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "platform/ui/views/view.h"

namespace ui {

// --- Constraint

Constraint::Constraint(std::weak_ptr<View> item, LayoutAttribute attribute, LayoutRelation relation,
                       std::weak_ptr<View> toItem, LayoutAttribute toAttribute, double multiplier,
                       double constant)
    : item_(std::move(item)),
      attribute_(attribute),
      relation_(relation),
      toItem_(std::move(toItem)),
      hasToItem_(!toItem_.expired()),
      toAttribute_(toAttribute),
      multiplier_(multiplier),
      constant_(constant) {}

void Constraint::setMultiplier(double multiplier) {
  // An equal value returns early, so setting the same number repeatedly does not cause layout
  // passes.
  if (multiplier_ == multiplier) return;
  multiplier_ = multiplier;
  requestLayout();
}

void Constraint::setConstant(double constant) {
  if (constant_ == constant) return;
  constant_ = constant;
  requestLayout();
}

void Constraint::setActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  requestLayout();
}

// The superview is marked rather than the view, because a view's constraints are resolved while
// its superview lays out its subviews. Nothing happens when the view is gone or has no superview.
void Constraint::requestLayout() const {
  if (auto view = item_.lock()) {
    if (View* superview = view->superview()) superview->setNeedsLayout();
  }
}

// Constant and priority are left out on purpose: they are what an Update install changes on the
// constraint found here. The multiplier is compared, so a constraint with another multiplier
// counts as a different one.
bool Constraint::matches(const Constraint& other) const {
  return item_.lock() == other.item_.lock() && attribute_ == other.attribute_ &&
         relation_ == other.relation_ && hasToItem_ == other.hasToItem_ &&
         toItem_.lock() == other.toItem_.lock() && toAttribute_ == other.toAttribute_ &&
         multiplier_ == other.multiplier_;
}

// --- ConstraintMaker

ConstraintMaker::ConstraintMaker(View& view, Mode mode) : view_(view), mode_(mode) {}

ConstraintMaker& ConstraintMaker::add(LayoutAttribute attribute) {
  // The first attribute after a relation starts a new statement. In
  // left().top().equalTo(a).width(), left and top share one statement and width opens the next.
  // Constraints already made stay in made_ for install.
  if (statementClosed_) {
    pending_.clear();
    statement_.clear();
    statementClosed_ = false;
  }
  pending_.push_back(attribute);
  return *this;
}

ConstraintMaker& ConstraintMaker::left() {
  return add(LayoutAttribute::Left);
}
ConstraintMaker& ConstraintMaker::right() {
  return add(LayoutAttribute::Right);
}
ConstraintMaker& ConstraintMaker::top() {
  return add(LayoutAttribute::Top);
}
ConstraintMaker& ConstraintMaker::bottom() {
  return add(LayoutAttribute::Bottom);
}
ConstraintMaker& ConstraintMaker::leading() {
  return add(LayoutAttribute::Leading);
}
ConstraintMaker& ConstraintMaker::trailing() {
  return add(LayoutAttribute::Trailing);
}
ConstraintMaker& ConstraintMaker::width() {
  return add(LayoutAttribute::Width);
}
ConstraintMaker& ConstraintMaker::height() {
  return add(LayoutAttribute::Height);
}
ConstraintMaker& ConstraintMaker::centerX() {
  return add(LayoutAttribute::CenterX);
}
ConstraintMaker& ConstraintMaker::centerY() {
  return add(LayoutAttribute::CenterY);
}
ConstraintMaker& ConstraintMaker::baseline() {
  return add(LayoutAttribute::LastBaseline);
}
ConstraintMaker& ConstraintMaker::firstBaseline() {
  return add(LayoutAttribute::FirstBaseline);
}
ConstraintMaker& ConstraintMaker::lastBaseline() {
  return add(LayoutAttribute::LastBaseline);
}

// The four attributes stay pending together, so one relation after edges() makes four constraints
// and one inset adjusts them all.
ConstraintMaker& ConstraintMaker::edges() {
  top();
  left();
  bottom();
  return right();
}

ConstraintMaker& ConstraintMaker::size() {
  width();
  return height();
}

ConstraintMaker& ConstraintMaker::center() {
  centerX();
  return centerY();
}

// Makes one constraint per pending attribute. NotAnAttribute as otherAttribute pairs each
// attribute with its own kind, so edges().equalTo(v) ties top to top and left to left, whereas a
// given attribute is used for all of them.
ConstraintMaker& ConstraintMaker::relate(LayoutRelation relation, const View* other,
                                         LayoutAttribute otherAttribute, double value) {
  // Weak references keep constraints from holding views alive. They need views owned by a
  // shared_ptr; otherwise the reference is empty.
  std::weak_ptr<View> item = view_.weak_from_this();
  std::weak_ptr<View> to;
  if (other) to = const_cast<View*>(other)->weak_from_this();
  for (LayoutAttribute attribute : pending_) {
    const LayoutAttribute toAttribute =
        otherAttribute == LayoutAttribute::NotAnAttribute ? attribute : otherAttribute;
    // Without another view the value becomes the constant. For a width or height that is the size
    // itself; for other attributes the resolver adds it to the same attribute of the superview.
    auto constraint = std::make_shared<Constraint>(item, attribute, relation, to,
                                                   other ? toAttribute : attribute, 1.0, value);
    statement_.push_back(constraint);
    made_.push_back(constraint);
  }
  // Only marks the end of the statement: statement_ must survive for modifiers such as offset and
  // priority that follow.
  statementClosed_ = true;
  return *this;
}

// Only width and height can take a value from a size; other pending attributes are skipped and get
// no constraint.
ConstraintMaker& ConstraintMaker::relateSize(LayoutRelation relation, const QSizeF& size) {
  std::weak_ptr<View> item = view_.weak_from_this();
  for (LayoutAttribute attribute : pending_) {
    double value = 0;
    if (attribute == LayoutAttribute::Width) {
      value = size.width();
    } else if (attribute == LayoutAttribute::Height) {
      value = size.height();
    } else {
      continue;
    }
    auto constraint = std::make_shared<Constraint>(item, attribute, relation, std::weak_ptr<View>(),
                                                   attribute, 1.0, value);
    statement_.push_back(constraint);
    made_.push_back(constraint);
  }
  statementClosed_ = true;
  return *this;
}

ConstraintMaker& ConstraintMaker::equalTo(const View& other) {
  return relate(LayoutRelation::Equal, &other, LayoutAttribute::NotAnAttribute, 0);
}
ConstraintMaker& ConstraintMaker::equalTo(const View& other, LayoutAttribute attribute) {
  return relate(LayoutRelation::Equal, &other, attribute, 0);
}
ConstraintMaker& ConstraintMaker::equalTo(double value) {
  return relate(LayoutRelation::Equal, nullptr, LayoutAttribute::NotAnAttribute, value);
}
ConstraintMaker& ConstraintMaker::equalTo(const QSizeF& size) {
  return relateSize(LayoutRelation::Equal, size);
}
ConstraintMaker& ConstraintMaker::greaterThanOrEqualTo(const View& other) {
  return relate(LayoutRelation::GreaterThanOrEqual, &other, LayoutAttribute::NotAnAttribute, 0);
}
ConstraintMaker& ConstraintMaker::greaterThanOrEqualTo(const View& other, LayoutAttribute a) {
  return relate(LayoutRelation::GreaterThanOrEqual, &other, a, 0);
}
ConstraintMaker& ConstraintMaker::greaterThanOrEqualTo(double value) {
  return relate(LayoutRelation::GreaterThanOrEqual, nullptr, LayoutAttribute::NotAnAttribute,
                value);
}
ConstraintMaker& ConstraintMaker::lessThanOrEqualTo(const View& other) {
  return relate(LayoutRelation::LessThanOrEqual, &other, LayoutAttribute::NotAnAttribute, 0);
}
ConstraintMaker& ConstraintMaker::lessThanOrEqualTo(const View& other, LayoutAttribute a) {
  return relate(LayoutRelation::LessThanOrEqual, &other, a, 0);
}
ConstraintMaker& ConstraintMaker::lessThanOrEqualTo(double value) {
  return relate(LayoutRelation::LessThanOrEqual, nullptr, LayoutAttribute::NotAnAttribute, value);
}

ConstraintMaker& ConstraintMaker::offset(double value) {
  // Replaces the constant rather than adding to it: equalTo(5).offset(3) leaves 3.
  for (auto& c : statement_)
    c->setConstant(value);
  return *this;
}

ConstraintMaker& ConstraintMaker::inset(double value) {
  return insets(EdgeInsets{value, value, value, value});
}

ConstraintMaker& ConstraintMaker::insets(const EdgeInsets& insets) {
  for (auto& c : statement_) {
    switch (c->attribute()) {
      case LayoutAttribute::Left:
      case LayoutAttribute::Leading:
        c->setConstant(insets.left);
        break;
      case LayoutAttribute::Top:
        c->setConstant(insets.top);
        break;
      case LayoutAttribute::Right:
      case LayoutAttribute::Trailing:
        // Right and bottom are negated because coordinates grow rightwards and downwards, and a
        // positive inset must move these edges inwards. In a superview 100 wide, inset(10) puts
        // left at 10 and right at 100 - 10 = 90.
        c->setConstant(-insets.right);
        break;
      case LayoutAttribute::Bottom:
        c->setConstant(-insets.bottom);
        break;
      // Sizes, centres and baselines have no side to inset and keep their constant.
      default:
        break;
    }
  }
  return *this;
}

ConstraintMaker& ConstraintMaker::sizeOffset(const QSizeF& offset) {
  for (auto& c : statement_) {
    if (c->attribute() == LayoutAttribute::Width) c->setConstant(offset.width());
    if (c->attribute() == LayoutAttribute::Height) c->setConstant(offset.height());
  }
  return *this;
}

ConstraintMaker& ConstraintMaker::centerOffset(const QPointF& offset) {
  for (auto& c : statement_) {
    if (c->attribute() == LayoutAttribute::CenterX) c->setConstant(offset.x());
    if (c->attribute() == LayoutAttribute::CenterY) c->setConstant(offset.y());
  }
  return *this;
}

ConstraintMaker& ConstraintMaker::multipliedBy(double factor) {
  for (auto& c : statement_)
    c->setMultiplier(factor);
  return *this;
}

ConstraintMaker& ConstraintMaker::dividedBy(double divisor) {
  // A zero or non-finite divisor leaves the multiplier as it was; otherwise dividedBy(4) becomes a
  // multiplier of 0.25.
  if (divisor == 0 || !std::isfinite(divisor)) return *this;
  return multipliedBy(1.0 / divisor);
}

ConstraintMaker& ConstraintMaker::priority(double priority) {
  for (auto& c : statement_)
    c->setPriority(priority);
  return *this;
}

// Nothing made by the chain affects the view's frame until this runs.
void ConstraintMaker::install() {
  if (mode_ == Mode::Remake) {
    // Remake drops the constraints installed earlier before adding the new ones.
    view_.constraints_.clear();
  }
  for (const auto& constraint : made_) {
    if (mode_ == Mode::Update) {
      auto found = std::find_if(view_.constraints_.begin(), view_.constraints_.end(),
                                [&](const auto& c) { return c->matches(*constraint); });
      // The installed object is kept and adjusted, so pointers to it held elsewhere stay valid. A
      // constraint without a match is appended as in the other modes.
      if (found != view_.constraints_.end()) {
        (*found)->setConstant(constraint->constant());
        (*found)->setPriority(constraint->priority());
        continue;
      }
    }
    view_.constraints_.push_back(constraint);
  }
  // Emptied so that a further install does not add the same constraints twice.
  made_.clear();
  statement_.clear();
  pending_.clear();
  if (View* superview = view_.superview()) superview->setNeedsLayout();
}

// --- Resolution

namespace {

bool isHorizontal(LayoutAttribute a) {
  switch (a) {
    case LayoutAttribute::Left:
    case LayoutAttribute::Right:
    case LayoutAttribute::Leading:
    case LayoutAttribute::Trailing:
    case LayoutAttribute::Width:
    case LayoutAttribute::CenterX:
      return true;
    // Everything else counts as vertical, including both baselines.
    default:
      return false;
  }
}

// Leading and trailing are treated as left and right, so constraints written either way meet under
// one key in the resolver.
LayoutAttribute canonical(LayoutAttribute a) {
  if (a == LayoutAttribute::Leading) return LayoutAttribute::Left;
  if (a == LayoutAttribute::Trailing) return LayoutAttribute::Right;
  return a;
}

bool isSize(LayoutAttribute a) {
  return a == LayoutAttribute::Width || a == LayoutAttribute::Height;
}

// The value of `attribute` of a view whose rectangle (in the superview's space) is `rect`.
double attributeValue(LayoutAttribute attribute, const QRectF& rect, const View& view) {
  // Baselines need the view as well as the rectangle, since only the view knows how far below its
  // top the text line sits.
  switch (canonical(attribute)) {
    case LayoutAttribute::Left:
      return rect.x();
    case LayoutAttribute::Right:
      return rect.x() + rect.width();
    case LayoutAttribute::Top:
      return rect.y();
    case LayoutAttribute::Bottom:
      return rect.y() + rect.height();
    case LayoutAttribute::Width:
      return rect.width();
    case LayoutAttribute::Height:
      return rect.height();
    case LayoutAttribute::CenterX:
      return rect.x() + rect.width() / 2;
    case LayoutAttribute::CenterY:
      return rect.y() + rect.height() / 2;
    case LayoutAttribute::FirstBaseline:
      return rect.y() + view.firstBaselineOffsetFromTop();
    case LayoutAttribute::LastBaseline:
      return rect.y() + view.lastBaselineOffsetFromTop();
    default:
      return 0;
  }
}

// Holds the progress of one layout pass over the direct subviews of one superview.
struct Resolver {
  View& superview;
  std::map<const View*, int> state;  // 1 resolving, 2 done

  // The rectangle of `view` in the superview's space.
  QRectF rectOf(const View& view) const {
    // Only the size of the superview's bounds is used: its subviews are placed from (0, 0).
    if (&view == &superview) return QRectF(QPointF(0, 0), superview.bounds().size());
    if (view.superview() == &superview) return view.frame();
    // A view elsewhere in the hierarchy is converted from where it stands now; resolve does not
    // place it first.
    return view.convertRectTo(view.bounds(), &superview);
  }

  // The target value of a constraint, or nothing when it cannot be evaluated.
  std::optional<double> target(const Constraint& c) const {
    double base = 0;
    if (c.hasToItem()) {
      const auto to = c.toItem();
      // The constraint was made against a view that no longer exists. It is ignored, not read as
      // relative to the superview.
      if (!to) return std::nullopt;
      base = attributeValue(c.toAttribute(), rectOf(*to), *to);
    } else if (!isSize(c.attribute())) {
      base = attributeValue(c.attribute(), rectOf(superview), superview);
    }
    // Half of a superview 320 wide with constant -10 gives 320 * 0.5 - 10 = 150. A size without
    // another view has base 0, so the constant alone is the result.
    const double value = base * c.multiplier() + c.constant();
    if (!std::isfinite(value)) return std::nullopt;
    return value;
  }

  // Walks depth first through the siblings a view refers to, so that place reads their new frames
  // and not those of the previous pass.
  void resolve(View& view) {
    // A view not seen yet gets 0 from the map. Finding 1 means the constraints form a cycle;
    // returning ends the recursion, and that view's current frame is used.
    int& s = state[&view];
    if (s != 0) return;
    s = 1;
    for (const auto& c : view.constraints()) {
      const auto to = c->toItem();
      if (to && to.get() != &superview && to->superview() == &superview) resolve(*to);
    }
    place(view);
    state[&view] = 2;
  }

  // The evaluated constraints of one direction: fixed values by attribute, and limits in the order
  // they were added.
  struct Axis {
    std::map<LayoutAttribute, double> equal;
    std::vector<std::pair<LayoutAttribute, std::pair<LayoutRelation, double>>> bounds;
  };

  // Reduces the view's constraints to numbers, solves each axis separately and sets the resulting
  // frame.
  void place(View& view) {
    Axis h;
    Axis v;
    bool any = false;
    for (const auto& c : view.constraints()) {
      if (!c->isActive()) continue;
      const auto value = target(*c);
      if (!value) continue;
      any = true;
      Axis& axis = isHorizontal(c->attribute()) ? h : v;
      const LayoutAttribute a = canonical(c->attribute());
      if (c->relation() == LayoutRelation::Equal) {
        // When two active equalities name the same attribute, the later one wins.
        axis.equal[a] = *value;
      } else {
        axis.bounds.push_back({a, {c->relation(), *value}});
      }
    }
    // Without a usable constraint the view keeps the frame it was given by hand.
    if (!any) return;
    const QRectF current = view.frame();
    const QSizeF intrinsic = view.intrinsicContentSize();
    // The current position and width serve as fallbacks for whatever the constraints leave open.
    // The baseline offsets are 0 because baselines belong to the vertical axis.
    auto [x, w] =
        solve(h, LayoutAttribute::Left, LayoutAttribute::Right, LayoutAttribute::CenterX,
              LayoutAttribute::Width, current.x(), current.width(), intrinsic.width(), 0, 0);
    const double firstBaseline = view.firstBaselineOffsetFromTop();
    const double lastBaseline = view.lastBaselineOffsetFromTop();
    auto [y, hgt] = solve(v, LayoutAttribute::Top, LayoutAttribute::Bottom,
                          LayoutAttribute::CenterY, LayoutAttribute::Height, current.y(),
                          current.height(), intrinsic.height(), firstBaseline, lastBaseline);
    // Opposing edges can cross, for example left 100 with right 80 gives -20; the size is then
    // held at 0.
    const QRectF frame(x, y, std::max(0.0, w), std::max(0.0, hgt));
    if (frame != current) view.setFrame(frame);
  }

  // Returns position and size along one axis. The size must be settled first, because placing by
  // the far edge or the centre depends on it.
  static std::pair<double, double> solve(const Axis& axis, LayoutAttribute lo, LayoutAttribute hi,
                                         LayoutAttribute mid, LayoutAttribute len, double pos,
                                         double size, double intrinsic, double firstBaseline,
                                         double lastBaseline) {
    const auto get = [&](LayoutAttribute a) -> std::optional<double> {
      auto found = axis.equal.find(a);
      if (found == axis.equal.end()) return std::nullopt;
      return found->second;
    };
    const auto eLo = get(lo);
    const auto eHi = get(hi);
    const auto eMid = get(mid);
    const auto eLen = get(len);
    const auto eFirst = get(LayoutAttribute::FirstBaseline);
    const auto eLast = get(LayoutAttribute::LastBaseline);

    // An explicit size beats one derived from two anchors. Otherwise left 10 with right 110 gives
    // 100, and left 10 with centre 60 gives 2 * (60 - 10) = 100.
    if (eLen) {
      size = *eLen;
    } else if (eLo && eHi) {
      size = *eHi - *eLo;
    } else if (eLo && eMid) {
      size = 2 * (*eMid - *eLo);
    } else if (eHi && eMid) {
      // A negative intrinsic size means the view has none, and the current size stays.
      size = 2 * (*eHi - *eMid);
    } else if (intrinsic >= 0) {
      size = intrinsic;
    }
    // Size limits apply before positioning, so an anchored far edge stays put: right 300 with
    // intrinsic width 120 limited to 100 starts at 200, not 180.
    for (const auto& [a, bound] : axis.bounds) {
      if (a != len) continue;
      size = bound.first == LayoutRelation::GreaterThanOrEqual ? std::max(size, bound.second)
                                                               : std::min(size, bound.second);
    }

    // The first anchor in this order decides the position. With left, right and width all fixed,
    // left and width hold and right is not used.
    if (eLo) {
      pos = *eLo;
    } else if (eHi) {
      pos = *eHi - size;
    } else if (eMid) {
      pos = *eMid - size / 2;
    } else if (eFirst) {
      // The constraint gives the height of the text line, so the top lies above it: a line at 50
      // with offset 14 gives 36.
      pos = *eFirst - firstBaseline;
    } else if (eLast) {
      pos = *eLast - lastBaseline;
    }

    // Limits are taken once, in the order they were added, and act only when violated; a later one
    // can shift what an earlier one set.
    for (const auto& [a, bound] : axis.bounds) {
      if (a == len) continue;
      const bool atLeast = bound.first == LayoutRelation::GreaterThanOrEqual;
      const double limit = bound.second;
      if (a == lo) {
        const bool violated = atLeast ? pos < limit : pos > limit;
        if (!violated) continue;
        // With right fixed at 200 and size 150 the view starts at 50. A left limit of at least 80
        // gives size 150 + 50 - 80 = 120 from 80, and right remains 200.
        if (eHi && !eLen) {
          size += pos - limit;  // the far edge is fixed: move only this edge
        }
        pos = limit;
      } else if (a == hi) {
        const double edge = pos + size;
        const bool violated = atLeast ? edge < limit : edge > limit;
        if (!violated) continue;
        // With left fixed at 20 and size 300, a right limit of at most 200 shrinks the size to
        // 180. If the size is fixed or left is free, the view moves instead: size 100 at 150 goes
        // to 100.
        if (eLo && !eLen) {
          size = limit - pos;
        } else {
          pos = limit - size;
        }
      } else if (a == mid) {
        const double center = pos + size / 2;
        const bool violated = atLeast ? center < limit : center > limit;
        // The centre limit moves the view and leaves its size alone.
        if (violated) pos = limit - size / 2;
      }
    }
    return {pos, size};
  }
};

}  // namespace

void applyConstraints(View& superview) {
  Resolver resolver{superview, {}};
  // A copy of the list, so changes to the subviews caused by setting frames do not disturb this
  // loop.
  const auto subviews = superview.subviews();
  for (const auto& subview : subviews) {
    // Views without constraints keep their frames but can still be referred to by others. One
    // already placed as a dependency returns at once from resolve.
    if (!subview->constraints().empty()) resolver.resolve(*subview);
  }
}

}  // namespace ui
