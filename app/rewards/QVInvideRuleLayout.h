#pragma once

#include <memory>
#include <vector>

namespace ui {
class View;
}

struct InvideRule;

// Where the parts of one invitation rule go in its row, and how high the content is: the
// question icon and the question on one line, then each answer (its icon, its number when the
// rule has two answers or more, its text on as many lines as it needs within the screen width
// less 47) and under it each of its clauses (within the width less 57). The records page
// computes every rule's height with it before the table asks for one; the row builds its views
// with it, so the two never differ.
namespace QVInvideRuleLayout {

// The parts of the rule, laid out for a screen `screenWidth` wide, in the order they stack.
std::vector<std::shared_ptr<ui::View>> build(const InvideRule& rule, double screenWidth,
                                             double& contentHeight);
// Only the content height.
double contentHeight(const InvideRule& rule, double screenWidth);

}  // namespace QVInvideRuleLayout
