/*
 * Builds one attributed text from two parallel lists by passing both to the graphics library.
 */
#include "app/core/NSAttributedStringHelp.h"

namespace NSAttributedStringHelp {

gfx::AttributedString attrTextFromStrs(const QStringList& strs,
                                       const std::vector<gfx::TextAttributes>& attrs) {
  return gfx::AttributedString::fromParts(strs, attrs);
}

}  // namespace NSAttributedStringHelp
