#pragma once

#include <memory>

namespace ui {
class Label;
}

// The currency unit shown after an amount field.
namespace UILabelDollar {

// " 美元  " in the 12-point system font (not scaled), sized to fit.
std::shared_ptr<ui::Label> creatDollarLabel();
// " 人民币  ", the same way.
std::shared_ptr<ui::Label> creatRMBLabel();

}  // namespace UILabelDollar
