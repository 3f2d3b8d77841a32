/*
 * Builds a title made of a spinning indicator and a label, held in place by constraints rather
 * than frames. The view tree is what keeps both subviews: the members are weak pointers, so the
 * accessors return null once a subview is gone.
 */
#include "app/trading/QVConnectingTitleView.h"

#include "platform/graphics/font.h"
#include "platform/ui/controls/activity_indicator_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/constraint.h"

QVConnectingTitleView::QVConnectingTitleView(const QRectF& frame) : ui::View(frame) {}

QVConnectingTitleView::~QVConnectingTitleView() = default;

void QVConnectingTitleView::initialize() {
  ui::View::initialize();
  auto indicator =
      ui::View::create<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::White);
  // The indicator joins the view before the label does, because the label's constraints refer to
  // it and both need a common parent.
  addSubview(indicator);
  indicator->startAnimating();
  indicator->makeConstraints([](ui::ConstraintMaker& make) {
    make.centerY().equalTo(0);
    make.left().equalTo(0);
  });
  auto label = ui::View::create<ui::Label>();
  label->setText(QStringLiteral("连接中..."));
  label->setTextColor(Qt::white);
  label->setFont(gfx::Font::bold(17));
  addSubview(label);
  label->makeConstraints([&indicator](ui::ConstraintMaker& make) {
    // Ties the label's left edge to the indicator's right edge with no gap, so the text follows
    // the indicator if its width changes.
    make.left().equalTo(*indicator, ui::LayoutAttribute::Right);
    make.centerY().equalTo(*indicator);
  });
  // The local shared pointers end with this method; from here on these members only observe.
  activityIndicatorView_ = indicator;
  connectingLabel_ = label;
}
