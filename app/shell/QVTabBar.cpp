#include "app/shell/QVTabBar.h"

#include "app/core/QVTool.h"
#include "app/session/QVLogin.h"
#include "app/shell/QVTabBarButton.h"

namespace {

constexpr double kDividerHeight = 0.3333;

}  // namespace

void QVTabBar::initialize() {
  ui::View::initialize();
  setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#fafafa")));
  auto divider = ui::View::create<ui::View>();
  divider->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#bababa")));
  addSubview(divider);
  divider_ = divider;
}

void QVTabBar::addOneTabBarButtonWithItem(const QVTabBarItem& item) {
  auto button = ui::View::create<QVTabBarButton>();
  button->setItem(item);
  if (buttons_.empty()) tabBarButtonClick(button.get());
  button->setTag(static_cast<int>(buttons_.size()));
  addSubview(button);
  buttons_.push_back(button);
  QVTabBarButton* const tapped = button.get();
  button->addTarget(weak_from_this(), ui::ControlEvent::TouchDown,
                    [this, tapped](ui::Control&, const ui::Event*) { tabBarButtonClick(tapped); });
}

void QVTabBar::tabBarButtonClick(QVTabBarButton* button) {
  const int index = button ? button->tag() : 0;
  if (const auto listener = delegate()) listener->tabBarTabBarButtonClick(*this, index);
  if (index == kSignInTab && !QVLogin::isLoginState()) return;
  if (const auto previous = selectedBtn()) previous->setSelected(false);
  if (!button) {
    selectedBtn_.reset();
    return;
  }
  selectedBtn_ = std::static_pointer_cast<QVTabBarButton>(button->shared_from_this());
  button->setSelected(true);
}

void QVTabBar::clickTabBarButtonWithButtonType(int index) {
  QVTabBarButton* found = nullptr;
  for (const auto& button : buttons_) {
    if (button->tag() == index) found = button.get();
  }
  tabBarButtonClick(found);
}

void QVTabBar::layoutSubviews() {
  ui::View::layoutSubviews();
  setupAllButtonsFrame();
  setupDividerFrame();
}

void QVTabBar::setupAllButtonsFrame() {
  if (buttons_.empty()) return;
  const double width = bounds().width() / static_cast<double>(buttons_.size());
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    buttons_[i]->setFrame(QRectF(static_cast<double>(i) * width, 0, width, bounds().height()));
}

void QVTabBar::setupDividerFrame() {
  if (const auto line = divider()) line->setFrame(QRectF(0, 0, bounds().width(), kDividerHeight));
}
