/*
 * Shows the picker's heading, close button and tabs, with a red line under the current tab. It has
 * two resting forms without a pending choice: province and city tabs, or the "choose" tab alone;
 * after a province tap, province and "choose" stand side by side. Notifications from the table
 * delegation change the tabs' titles and visibility, then placeTabs and placeUnderline turn that
 * into frames, often inside an animation. The underline is derived from a tab's frame, so tabs are
 * always placed first. Which case applies to a tap is read from the marks in the shared list.
 */
#include "app/profile/QVEditAreaTitleView.h"

#include "app/api/QVProvince.h"
#include "app/core/QVTool.h"
#include "app/core/ScreenScale.h"
#include "app/profile/QVEditAreaNotes.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/runtime/dispatch.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/view_animation.h"

namespace {

constexpr double kTabFontSize = 16;
// Equal to the delegation's wait before it scrolls to the city page, so the tabs start to change
// as the page starts to move.
constexpr double kSettleDelay = 0.2;
constexpr double kSettleDuration = 0.3;
constexpr double kTapDuration = 0.2;

std::shared_ptr<ui::Button> tabButton(const QColor& colour) {
  auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  button->setTitleColor(colour, ui::ControlState::Normal);
  button->titleLabel()->setFont(gfx::Font::system(kTabFontSize));
  return button;
}

}  // namespace

QVEditAreaTitleView::QVEditAreaTitleView(const QRectF& frame) : ui::View(frame) {}

QVEditAreaTitleView::~QVEditAreaTitleView() = default;

// Valid only once a shared_ptr owns the view, so not in the constructor. The delayed and animated
// blocks capture the result to keep the view alive until they have run.
std::shared_ptr<QVEditAreaTitleView> QVEditAreaTitleView::self() {
  return std::static_pointer_cast<QVEditAreaTitleView>(shared_from_this());
}

void QVEditAreaTitleView::initialize() {
  ui::View::initialize();
  using Self = QVEditAreaTitleView;
  setBackgroundColor(Qt::white);

  auto heading = View::create<ui::Label>();
  heading->setText(QStringLiteral("所在地区"));
  heading->setFont(gfx::Font::system(scaleByScreenWidth(18)));
  heading->setTextColor(QVTool::colorWithHexString(QStringLiteral("#666666")));
  addSubview(heading);
  headingLabel_ = heading;

  auto close = View::create<ui::Button>(ui::ButtonType::Custom);
  close->setBackgroundImage(gfx::Image::named(QStringLiteral("edit_ico_del")),
                            ui::ControlState::Normal);
  addSubview(close);
  xButton_ = close;

  const QColor dark = QVTool::colorWithHexString(QStringLiteral("333333"));
  auto province = tabButton(dark);
  auto city = tabButton(dark);
  auto choose = tabButton(QVTool::redColor());
  choose->setTitle(QStringLiteral("请选择"), ui::ControlState::Normal);
  // All three tabs share one handler, which tells them apart by the sender's address.
  for (const auto& tab : {province, city, choose}) {
    addSubview(tab);
    QVBind::control(*tab, ui::ControlEvent::TouchUpInside, this, &Self::buttonDidClick);
  }
  provinceButton_ = province;
  cityButton_ = city;
  chooseButton_ = choose;

  auto line = View::create<ui::View>();
  line->setBackgroundColor(QVTool::redColor());
  addSubview(line);
  // The line is a child of the bar, not of a tab, so it can slide between tabs and use their
  // frames without conversion.
  silider_ = line;

  QVBind::notification(QVEditAreaNotes::DidCheckProvince, this, &Self::didCheckProvince);
  QVBind::notification(QVEditAreaNotes::DidCheckCity, this, &Self::didCheckCity);
  QVBind::notification(QVEditAreaNotes::DidEndScroll, this, &Self::didEndScroll);
  // Comes last because judgeCity uses the three tabs without null checks. With no city yet, it
  // leaves the "choose" tab alone.
  judgeCity();
}

void QVEditAreaTitleView::setCity(std::shared_ptr<QVCity> city,
                                  std::shared_ptr<QVProvinces> provinces) {
  city_ = std::move(city);
  provinces_ = std::move(provinces);
  judgeCity();
}

// Resets the tabs to the form that fits city_, whatever an earlier tap left behind. Only
// visibility and titles are settled here; positions follow in the next layout pass.
void QVEditAreaTitleView::judgeCity() {
  const auto province = provinceButton();
  const auto city = cityButton();
  const auto choose = chooseButton();
  if (city_) {
    retitle(*province, city_->province_title.value_or(QString()));
    retitle(*city, city_->title.value_or(QString()));
    province->setHidden(false);
    city->setHidden(false);
    choose->setHidden(true);
    underlinedTab_ = city;
  } else {
    province->setHidden(true);
    city->setHidden(true);
    choose->setHidden(false);
    underlinedTab_ = choose;
  }
  // didCheckProvince makes a tab transparent before fading it in, so full opacity is restored
  // here.
  for (const auto& tab : {province, city, choose})
    tab->setAlpha(1);
  setNeedsLayout();
}

// --- Layout.

void QVEditAreaTitleView::layoutSubviews() {
  const double width = bounds().width();
  if (const auto heading = headingLabel()) {
    const QSizeF size = heading->sizeThatFits(bounds().size());
    heading->setFrame(
        QRectF((width - size.width()) / 2, scaleByScreenWidth(15), size.width(), size.height()));
  }
  if (const auto close = xButton()) {
    const QSizeF size = close->currentBackgroundImage().size();
    close->setFrame(QRectF(width - scaleByScreenWidth(21) - size.width(), scaleByScreenWidth(22),
                           size.width(), size.height()));
  }
  // The underline copies the frame of its tab, so the tabs have to be in place before it.
  placeTabs();
  placeUnderline();
}

// Fits the tab to its new title but keeps its top left corner. Neighbouring tabs do not move until
// placeTabs runs, which lets callers animate that step.
void QVEditAreaTitleView::retitle(ui::Button& tab, const QString& title) {
  tab.setTitle(title, ui::ControlState::Normal);
  const QSizeF size = tab.sizeThatFits(QSizeF(bounds().width(), bounds().height()));
  tab.setFrame(QRectF(tab.frame().topLeft(), size));
}

void QVEditAreaTitleView::placeTabs() {
  const gfx::Font font = gfx::Font::system(kTabFontSize);
  const double baseline = bounds().height() - scaleByScreenWidth(8);
  const auto place = [&](ui::Button& tab, double left) {
    const QSizeF size = tab.sizeThatFits(bounds().size());
    // Puts the text, centred in its button, on a common baseline. With a bar 100 high, a scaled
    // margin of 8, ascender 15, line height 19 and a button 31 high: the baseline is 92, the top
    // 92 - 15 - 6 = 71, and the text starts at 77, 15 above the baseline.
    const double top = baseline - font.ascender() - (size.height() - font.lineHeight()) / 2;
    tab.setFrame(QRectF(left, top, size.width(), size.height()));
  };
  const auto province = provinceButton();
  const auto city = cityButton();
  const auto choose = chooseButton();
  const double first = scaleByScreenWidth(21);
  if (!province->isHidden()) {
    place(*province, first);
    // City and "choose" both start from the province tab's right edge, so only one of them may be
    // visible at a time. Before scaling, a province tab 40 wide ends at 61, which puts the city at
    // 91 or "choose" at 81.
    if (!city->isHidden()) place(*city, province->frame().right() + scaleByScreenWidth(30));
    if (!choose->isHidden()) place(*choose, province->frame().right() + scaleByScreenWidth(20));
  } else if (!choose->isHidden()) {
    place(*choose, first);
  }
}

void QVEditAreaTitleView::placeUnderline() {
  const auto line = silider();
  const auto tab = underlinedTab();
  if (!line || !tab) return;
  constexpr double kHeight = 2;
  // The line reaches 0.3 below the bar: at a height of 100 it runs from 98.3 to 100.3.
  line->setFrame(QRectF(tab->frame().left(), bounds().height() + 0.3 - kHeight,
                        tab->frame().width(), kHeight));
}

void QVEditAreaTitleView::underline(const std::shared_ptr<ui::Button>& tab, double duration) {
  // Stored before the animation because placeUnderline reads it, and so that a later layout pass
  // keeps the line under the same tab.
  underlinedTab_ = tab;
  ui::animate(duration, [self = self()] { self->placeUnderline(); });
}

// --- The picker's announcements.

std::shared_ptr<QVProvince> QVEditAreaTitleView::markedProvince() const {
  if (!provinces_) return nullptr;
  for (const auto& province : provinces_->provinces) {
    if (province && province->selected) return province;
  }
  return nullptr;
}

bool QVEditAreaTitleView::hasMarkedCity() const {
  const auto province = markedProvince();
  if (!province) return false;
  for (const auto& city : province->cities) {
    if (city && city->selected) return true;
  }
  return false;
}

// Handles three cases by the marks before the tap: no province, a province with a city, and a
// province without one. A second tap on the marked province changes nothing.
void QVEditAreaTitleView::didCheckProvince(const std::shared_ptr<QVProvince>& tapped) {
  if (!tapped) return;
  const QString title = tapped->title.value_or(QString());
  // The list still carries the marks from before the tap.
  const auto before = markedProvince();
  if (before && before->id == tapped->id) return;
  const auto province = provinceButton();
  const auto city = cityButton();
  const auto choose = chooseButton();

  if (!before) {
    // Until now "choose" stood alone in the first slot. The province tab takes that slot while
    // transparent and fades in as "choose" slides to its right with the underline.
    rt::dispatch::after(kSettleDelay, [self = self(), province, city, choose, title] {
      self->retitle(*province, title);
      province->setHidden(false);
      province->setAlpha(0);
      city->setHidden(true);
      choose->setHidden(false);
      self->underlinedTab_ = choose;
      ui::animate(kSettleDuration, [self, province] {
        self->placeTabs();
        self->placeUnderline();
        province->setAlpha(1);
      });
    });
    return;
  }
  retitle(*province, title);
  // The city tab was showing and no longer fits the new province. "choose" is placed at once,
  // still transparent, so that it fades in where it stands and only the underline moves.
  if (hasMarkedCity()) {
    choose->setHidden(false);
    choose->setAlpha(0);
    city->setHidden(true);
    placeTabs();
    rt::dispatch::after(kSettleDelay, [self = self(), choose] {
      self->underlinedTab_ = choose;
      ui::animate(kSettleDuration, [self, choose] {
        self->placeUnderline();
        choose->setAlpha(1);
      });
    });
    return;
  }
  // "choose" is already visible and only shifts with the width of the new province title: before
  // scaling, a change from 32 to 48 moves it from 73 to 89.
  rt::dispatch::after(kSettleDelay, [self = self(), city, choose] {
    choose->setHidden(false);
    city->setHidden(true);
    self->underlinedTab_ = choose;
    ui::animate(kSettleDuration, [self] {
      self->placeTabs();
      self->placeUnderline();
    });
  });
}

void QVEditAreaTitleView::didCheckCity(const std::shared_ptr<QVCity>& city) {
  // Relies on the delegation announcing a city after marking it. The tab gets its new title but
  // its visibility is left alone.
  if (!city || !hasMarkedCity()) return;
  retitle(*cityButton(), city->title.value_or(QString()));
}

void QVEditAreaTitleView::didEndScroll(const QString& direction) {
  const auto province = provinceButton();
  const auto choose = chooseButton();
  std::shared_ptr<ui::Button> tab;
  if (direction == QVEditAreaNotes::kLeft)
    tab = province->isHidden() ? choose : province;  // no province tab before one is chosen
  else
    tab = choose->isHidden() ? cityButton() : choose;
  underline(tab, kSettleDuration);
}

void QVEditAreaTitleView::buttonDidClick(ui::Control& sender) {
  const auto province = provinceButton();
  const auto city = cityButton();
  const auto choose = chooseButton();
  QString direction;
  std::shared_ptr<ui::Button> tab;
  if (&sender == province.get()) {
    tab = province;
    direction = QVEditAreaNotes::kLeft;
  } else if (&sender == city.get()) {
    tab = city;
    direction = QVEditAreaNotes::kRight;
  } else if (&sender == choose.get()) {
    tab = choose;
    // Without a province tab, "choose" stands for the province page; beside one, it stands for the
    // city page. didEndScroll uses the same mapping, so the line stays under this tab when the
    // pages come to rest.
    direction = province->isHidden() ? QVEditAreaNotes::kLeft : QVEditAreaNotes::kRight;
  } else {
    return;
  }
  // The line moves at once, without waiting for the pages that the notification below sets in
  // motion.
  underline(tab, kTapDuration);
  QVNotify::post(QVEditAreaNotes::ButtonDidClick, this, direction);
}
