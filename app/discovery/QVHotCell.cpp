/*
 * Lays out one table row in three parts, text at the left, figures in the middle and a ring at the
 * right, and fills it from a product. The views and their constraints are made in initialize(),
 * and setProduct() then rewrites their content through settingData(). Because rows are reused,
 * each fill must set everything that depends on the product, or traces of the previous one would
 * remain.
 */
#include "app/discovery/QVHotCell.h"

#include "app/api/QVProduct.h"
#include "app/core/NSAttributedStringHelp.h"
#include "app/core/QVTool.h"
#include "app/discovery/QVFindPie.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/runtime/dispatch.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/constraint.h"

namespace {

using ui::LayoutAttribute;

QColor hex(const char* text) {
  return QVTool::colorWithHexString(QString::fromLatin1(text));
}

gfx::Image named(const char* name) {
  return gfx::Image::named(QString::fromLatin1(name));
}

}  // namespace

std::shared_ptr<QVHotCell> QVHotCell::cellWithTableView(ui::TableView& tableView) {
  const QString identifier = QString::fromLatin1(kReuseIdentifier);
  // The cast yields null both when no row is free and when the free one is of another type; either
  // way a new row is made below.
  if (auto free = std::dynamic_pointer_cast<QVHotCell>(
          tableView.dequeueReusableCellWithIdentifier(identifier)))
    return free;
  auto cell = ui::View::create<QVHotCell>(ui::TableViewCellStyle::Default, identifier);
  cell->setAccessoryType(ui::TableViewCellAccessoryType::None);
  return cell;
}

QVHotCell::QVHotCell(ui::TableViewCellStyle style, const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}

void QVHotCell::initialize() {
  ui::TableViewCell::initialize();
  ui::View& content = *contentView();
  const double screenWidth = rt::Device::current().screenSize().width();

  nameLabel_ = ui::View::create<ui::Label>();
  // Zero lines means no limit, so a long name wraps at a third of the screen, 125 points on a
  // 375-point screen, instead of running into the figures.
  nameLabel_->setNumberOfLines(0);
  nameLabel_->setPreferredMaxLayoutWidth(screenWidth / 3);
  nameLabel_->setFont(gfx::Font::system(15));
  content.addSubview(nameLabel_);
  nameLabel_->makeConstraints([](ui::ConstraintMaker& make) {
    make.left().equalTo(15);
    // Raised 11 points above the row's middle to leave room for the line of icons and symbol
    // below.
    make.centerY().equalTo(-11);
  });

  marIco_ = ui::View::create<ui::ImageView>();
  content.addSubview(marIco_);
  // The icon hangs from the name, the second image from the icon and the symbol from that image. A
  // name that wraps or moves therefore carries the whole lower line with it.
  marIco_->makeConstraints([this](ui::ConstraintMaker& make) {
    make.left().equalTo(*nameLabel_, LayoutAttribute::Left);
    make.top().equalTo(*nameLabel_, LayoutAttribute::Bottom).offset(7);
  });

  marCon_ = ui::View::create<ui::ImageView>();
  content.addSubview(marCon_);
  marCon_->makeConstraints([this](ui::ConstraintMaker& make) {
    make.left().equalTo(*marIco_, LayoutAttribute::Right).offset(10);
    make.centerY().equalTo(*marIco_);
  });

  symbolLabel_ = ui::View::create<ui::Label>();
  symbolLabel_->setNumberOfLines(0);
  symbolLabel_->setPreferredMaxLayoutWidth(screenWidth / 3);
  symbolLabel_->setFont(gfx::Font::system(11));
  symbolLabel_->setTextColor(hex("#999999"));
  content.addSubview(symbolLabel_);
  symbolLabel_->makeConstraints([this](ui::ConstraintMaker& make) {
    make.left().equalTo(*marCon_, LayoutAttribute::Right).offset(9);
    make.centerY().equalTo(*marCon_);
  });

  dataLabel_ = ui::View::create<ui::Label>();
  dataLabel_->setNumberOfLines(0);
  dataLabel_->setPreferredMaxLayoutWidth(screenWidth / 3);
  dataLabel_->setTextAlignment(gfx::TextAlignment::Center);
  content.addSubview(dataLabel_);
  dataLabel_->makeConstraints([](ui::ConstraintMaker& make) { make.center().equalTo(0); });

  pieView_ = ui::View::create<QVFindPie>();
  content.addSubview(pieView_);
  pieView_->makeConstraints([screenWidth](ui::ConstraintMaker& make) {
    make.size().equalTo(QSizeF(53, 53));
    make.centerY().equalTo(0);
    // An offset from the row's centre, not a position from the left: on a 375-point row the ring's
    // centre is at 187.5 + 125 = 312.5, the middle of the right third.
    make.centerX().equalTo(screenWidth / 3);
  });

  auto line = ui::View::create<ui::View>();
  line->setBackgroundColor(hex("#dddddd"));
  content.addSubview(line);
  line->makeConstraints([](ui::ConstraintMaker& make) {
    make.left().right().bottom().equalTo(0);
    make.height().equalTo(0.4);
  });
}

// A null product is stored, but the row keeps showing what it showed before.
void QVHotCell::setProduct(std::shared_ptr<QVProduct> product) {
  product_ = std::move(product);
  if (product_) settingData();
}

void QVHotCell::settingData() {
  const QVProduct& product = *product_;
  nameLabel_->setText(product.name.value_or(QString()));
  symbolLabel_->setText(product.symbol.value_or(QString()));
  marIco_->setImage(named(product.status ? "mar_ico_open" : "mar_ico_close"));
  marCon_->setImage(named(product.status ? "mar_con_open_split" : "mar_con_clo_split"));

  // A missing number reads 0, as the service's absent values always have.
  const QString price =
      QVTool::getRoundFloat(product.current_price.value_or(0), product.precision.value_or(0));
  // A missing change counts as 0, which takes the branch without a plus sign and the green colour
  // below.
  const double change = product.change_in_percent.value_or(0);
  const QString changeText = QVTool::getRoundFloat(change, 2);
  gfx::TextAttributes priceStyle;
  priceStyle.font = gfx::Font::system(15);
  priceStyle.foregroundColor = QColor(Qt::black);
  gfx::TextAttributes changeStyle;
  changeStyle.font = gfx::Font::system(15);
  changeStyle.foregroundColor = change > 0 ? QVTool::redColor() : QVTool::greenColor();
  // Price and change share one label as two lines, each with its own style. A change above 0, such
  // as 1.5, gets a plus sign and red; a negative one brings its own minus sign. The last percent
  // sign in the pattern is literal, since no digit follows it.
  gfx::AttributedString data = NSAttributedStringHelp::attrTextFromStrs(
      {price + QStringLiteral("\n"),
       (change > 0 ? QStringLiteral("+%1%") : QStringLiteral("%1%")).arg(changeText)},
      {priceStyle, changeStyle});
  gfx::TextAttributes paragraph;
  paragraph.paragraphStyle =
      gfx::ParagraphStyle{.lineSpacing = 8, .alignment = gfx::TextAlignment::Center};
  // Adds spacing and alignment over the whole text; the fonts and colours set for the two parts
  // stay.
  data.addAttributes(paragraph, gfx::Range{0, data.length()});
  dataLabel_->setAttributedText(data);

  // White is set explicitly too, because a reused row may still be grey from a closed market.
  setBackgroundColor(product.status ? QColor(Qt::white) : hex("#ebebeb"));

  pieView_->setProduct(product_);
  // The delayed call holds the ring weakly, so it neither keeps a discarded row's ring alive nor
  // touches one that is gone. If the row is filled again within 0.1 s, both calls reach the same
  // ring, which by then has the newer product.
  rt::dispatch::after(kPieDelay, [weak = std::weak_ptr<QVFindPie>(pieView_)] {
    if (const auto pie = weak.lock()) pie->showPie();
  });
}
