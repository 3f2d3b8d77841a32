#include "app/messages/QVMessageCell.h"

#include "app/api/QVOrder.h"
#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "app/messages/QVMessageAvatar.h"
#include "platform/graphics/font.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/views/constraint.h"

namespace {

std::shared_ptr<ui::Label> makeLabel(ui::View& parent, double fontSize, const QColor& color) {
  auto label = ui::View::create<ui::Label>();
  label->setFont(gfx::Font::system(fontSize));
  label->setTextColor(color);
  label->setBackgroundColor(Qt::transparent);
  label->setNumberOfLines(1);
  parent.addSubview(label);
  return label;
}

}  // namespace

QVMessageCell::QVMessageCell(ui::TableViewCellStyle style, const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}

QVMessageCell::~QVMessageCell() = default;

void QVMessageCell::initialize() {
  ui::TableViewCell::initialize();
  ui::View& content = *contentView();

  auto head = QVMessageAvatar::make(57, 1);
  head->setUserInteractionEnabled(true);
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  QVBind::gesture(*tap, this, &QVMessageCell::gotoHomePage);
  head->addGestureRecognizer(tap);
  content.addSubview(head);
  head->makeConstraints([](ui::ConstraintMaker& make) {
    make.size().equalTo(QSizeF(57, 57));
    make.left().equalTo(16);
    make.centerY().equalTo(0);
  });
  headImageView_ = head;

  auto name = makeLabel(content, 16, QVTool::colorWithHexString(QStringLiteral("#333333")));
  name->makeConstraints([&](ui::ConstraintMaker& make) {
    make.left().equalTo(*head).offset(67);
    make.top().equalTo(*head).offset(7);
  });
  userNameLabel_ = name;

  auto side = makeLabel(content, 14, QVTool::redColor());
  side->makeConstraints([&](ui::ConstraintMaker& make) {
    make.left().equalTo(*name);
    make.bottom().equalTo(*head).offset(-7);
  });
  typeNameLabel_ = side;

  auto product = makeLabel(content, 14, QVTool::colorWithHexString(QStringLiteral("#666666")));
  product->makeConstraints([&](ui::ConstraintMaker& make) {
    make.left().equalTo(*side, ui::LayoutAttribute::Right).offset(5);
    make.centerY().equalTo(*side);
  });
  productNameLabel_ = product;

  auto price = makeLabel(content, 14, Qt::black);
  price->makeConstraints([&](ui::ConstraintMaker& make) {
    make.right().equalTo(-15);
    make.top().equalTo(*product);
  });
  priceLabel_ = price;
}

QString QVMessageCell::priceText(const QVOrder& order) {
  const int precision = order.product ? order.product->precision.value_or(0) : 0;
  const auto formatted = [precision](const std::optional<double>& value) {
    return value ? QVTool::getRoundFloat(*value, precision) : QStringLiteral("--");
  };
  switch (order.ord_type.value_or(-1)) {
    case 1:
      return QStringLiteral("成交价:市价");
    case 2:
      return formatted(order.price);
    case 0:
    case 3:
      return formatted(order.stop_px);
    default:
      return QStringLiteral("--");
  }
}

void QVMessageCell::fillCellWithPushModel(const QVOrder& order) {
  const auto& user = order.user;
  QVMessageAvatar::show(*headImageView(), user ? user->avatar_url : std::nullopt);
  userNameLabel()->setText(user ? user->name.value_or(QString()) : QString());

  const auto side = typeNameLabel();
  side->setText(order.side_name.value_or(QString()));
  side->setTextColor(order.side.value_or(0) == 1 ? QVTool::redColor() : QVTool::greenColor());

  const auto& product = order.product;
  productNameLabel()->setText(
      product ? QStringLiteral("%1(%2)").arg(product->name.value_or(QString()),
                                             product->symbol.value_or(QString()))
              : QString());
  priceLabel()->setText(priceText(order));
}

void QVMessageCell::gotoHomePage() {
  if (tapBlock_) tapBlock_();
}
