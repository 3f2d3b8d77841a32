/*
 * Builds the band as a child of the given parent, which keeps it alive, so a caller may ignore the
 * returned pointer, as the caption view does.
 */
#include "app/discovery/QVGreyBand.h"

#include "app/core/QVTool.h"
#include "platform/ui/views/constraint.h"
#include "platform/ui/views/view.h"

namespace QVGreyBand {

std::shared_ptr<ui::View> add(ui::View& parent, Edge edge, double topLine, double bottomLine) {
  auto band = ui::View::create<ui::View>();
  band->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#f5f5f5")));
  parent.addSubview(band);
  band->makeConstraints([edge](ui::ConstraintMaker& make) {
    make.left().right().equalTo(0);
    make.height().equalTo(kHeight);
    if (edge == Edge::Top)
      make.top().equalTo(0);
    else
      make.bottom().equalTo(0);
  });
  // The first pass makes the top line and the second the bottom one. Both lie inside the band and
  // do not add to its height: with 0.3 and 0.4 points, 9.3 of the 10 stay plain grey.
  for (const bool top : {true, false}) {
    auto line = ui::View::create<ui::View>();
    line->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#cccccc")));
    band->addSubview(line);
    const double thickness = top ? topLine : bottomLine;
    line->makeConstraints([top, thickness](ui::ConstraintMaker& make) {
      make.left().right().equalTo(0);
      make.height().equalTo(thickness);
      if (top)
        make.top().equalTo(0);
      else
        make.bottom().equalTo(0);
    });
  }
  return band;
}

}  // namespace QVGreyBand
