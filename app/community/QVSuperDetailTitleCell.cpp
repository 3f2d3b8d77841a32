/*
 * Lays out the first row of the master's page once, when the cell is initialized; its texts are
 * fixed, so there is nothing to fill in when the cell is reused. Two blocks are pinned to the
 * opposite ends of the content view, the title block to the top and the column bar to the bottom.
 * Their heights, 46·s and 39·s, add up to the 85·s the controller gives this row, so a change to
 * one of the three numbers needs a change to another, or a gap or an overlap appears.
 */
#include "app/community/QVSuperDetailTitleCell.h"

#include <functional>

#include "app/base/QVSizeScale.h"
#include "app/core/QVTool.h"
#include "app/core/UILabelCreat.h"
#include "platform/graphics/font.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/constraint.h"

namespace {

// A hairline of `color` along the top or bottom edge of `view`.
void addLine(ui::View& view, bool top, const QString& color) {
  auto line = ui::View::create<ui::View>();
  line->setBackgroundColor(QVTool::colorWithHexString(color));
  view.addSubview(line);
  // The edge is chosen by `top` alone; left and right are both pinned, so the line follows the
  // width of whichever view it is put in.
  line->makeConstraints([top](ui::ConstraintMaker& make) {
    make.left().right().equalTo(0);
    make.height().equalTo(0.5);
    if (top)
      make.top().equalTo(0);
    else
      make.bottom().equalTo(0);
  });
}

}  // namespace

// The controller registers and dequeues the cell under this text, which has to differ from the
// identifier of the product cells in the same table.
const QString QVSuperDetailTitleCell::kReuseIdentifier = QStringLiteral("PayListCellID002");

QVSuperDetailTitleCell::QVSuperDetailTitleCell(ui::TableViewCellStyle style,
                                               const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}

void QVSuperDetailTitleCell::initialize() {
  ui::TableViewCell::initialize();
  // The controller returns from a tap on this row without deselecting it, so a selection colour
  // would stay on.
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  const double s = QVSizeScale();
  addTitleBlock(s);
  addColumnBar(s);
}

void QVSuperDetailTitleCell::addTitleBlock(double s) {
  ui::View& content = *contentView();
  auto block = ui::View::create<ui::View>();
  block->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#f5f5f5")));
  content.addSubview(block);
  block->makeConstraints([s](ui::ConstraintMaker& make) {
    make.left().top().right().equalTo(0);
    make.height().equalTo(46 * s);
  });
  addLine(*block, false, QStringLiteral("#cccccc"));

  // The font is a fixed 17 points; the label's position scales with s, as do the column titles
  // below.
  auto title = UILabelCreat::creat(QStringLiteral("最近交易"),
                                   QVTool::colorWithHexString(QStringLiteral("#666666")),
                                   gfx::Font::system(17));
  block->addSubview(title);
  title->makeConstraints([s](ui::ConstraintMaker& make) {
    make.top().equalTo(18 * s);
    make.left().equalTo(15 * s);
  });
}

void QVSuperDetailTitleCell::addColumnBar(double s) {
  ui::View& content = *contentView();
  auto bar = ui::View::create<ui::View>();
  bar->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#f3f8fe")));
  content.addSubview(bar);
  bar->makeConstraints([s](ui::ConstraintMaker& make) {
    make.left().bottom().right().equalTo(0);
    make.height().equalTo(39 * s);
  });
  addLine(*bar, true, QStringLiteral("#dddddd"));
  addLine(*bar, false, QStringLiteral("#dddddd"));

  const QColor color = QVTool::colorWithHexString(QStringLiteral("#333333"));
  const gfx::Font font = gfx::Font::system(16 * s);
  // Each title is centred vertically here and gets its horizontal place from `place`, so the four
  // share one line, colour and font.
  const auto column = [&](const QString& text,
                          const std::function<void(ui::ConstraintMaker&)>& place) {
    auto label = UILabelCreat::creat(text, color, font);
    bar->addSubview(label);
    label->makeConstraints([&](ui::ConstraintMaker& make) {
      make.centerY().equalTo(*bar);
      place(make);
    });
  };
  // With s = 1 and a bar 320 wide, the first title starts at 15, the next two are centred at 120
  // and 200, and the last ends at 310. The product rows have to keep to the same places for the
  // titles to stand over their values.
  column(QStringLiteral("品种"), [&](ui::ConstraintMaker& make) { make.left().equalTo(15 * s); });
  column(QStringLiteral("次数"),
         [&](ui::ConstraintMaker& make) { make.centerX().equalTo(*bar).offset(-40 * s); });
  column(QStringLiteral("胜率"),
         [&](ui::ConstraintMaker& make) { make.centerX().equalTo(*bar).offset(40 * s); });
  column(QStringLiteral("平均收益率"),
         [&](ui::ConstraintMaker& make) { make.right().equalTo(-10 * s); });
}
