#pragma once

#include <QString>
#include <memory>

namespace ui {
class Button;
}

// The header of a bonus-task group: a clear button titled with the group's title, grey
// (91, 91, 91), system 15, left-aligned, inset from the left by the screen's height: 13.5 on
// 480, 568 and 667 points, 19.5 on 736, none on any other.
namespace QVTaskSectionHeader {

std::shared_ptr<ui::Button> headerWithTitle(const QString& title);
double leftInsetForScreenHeight(double height);

}  // namespace QVTaskSectionHeader
