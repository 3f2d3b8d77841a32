#pragma once

#include <QStringList>
#include <vector>

#include "platform/graphics/attributed_string.h"

namespace NSAttributedStringHelp {

// The texts one after the other, each with the attributes of the same index: screens build
// texts that mix fonts and colours with it. An empty list gives an empty text.
gfx::AttributedString attrTextFromStrs(const QStringList& strs,
                                       const std::vector<gfx::TextAttributes>& attrs);

}  // namespace NSAttributedStringHelp
