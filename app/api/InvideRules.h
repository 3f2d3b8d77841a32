#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/core/QVModel.h"

// The invitation rules the app carries (the property list "InvideRule" of the resources), read
// into records by the mapper as a body would be.

// A point under an answer; `isRemarks` and `step` are carried, not shown.
struct Invide_A_Claus : QVModel {
  std::optional<double> isRemarks;
  std::optional<double> step;
  std::optional<QString> content;
};
BOOST_DESCRIBE_STRUCT(Invide_A_Claus, (QVModel), (isRemarks, step, content))

struct Invide_A : QVModel {
  std::optional<QString> invide_a_title;
  std::vector<std::shared_ptr<Invide_A_Claus>> invide_a_clauses;
};
BOOST_DESCRIBE_STRUCT(Invide_A, (QVModel), (invide_a_title, invide_a_clauses))

// A question with its answers. `cellHeight` is the content height its row computes; it is never
// read from the list.
struct InvideRule : QVModel {
  std::optional<QString> invide_q;
  std::vector<std::shared_ptr<Invide_A>> invide_a;
  double cellHeight = 0;
};
BOOST_DESCRIBE_STRUCT(InvideRule, (QVModel), (invide_q, invide_a))

struct InvideRules : QVModel {
  std::vector<std::shared_ptr<InvideRule>> invideRules;
};
BOOST_DESCRIBE_STRUCT(InvideRules, (QVModel), (invideRules))
