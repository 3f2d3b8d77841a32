/*
 * Builds a small tabbed app and walks through it in a single test, checking the state and saving a
 * picture at each stage. Three Page objects sit in navigation stacks under a tab bar; the open
 * button of the market page pushes a ListScreen, a FormScreen is presented from there, and an
 * alert and the HUD follow on top. The steps build on one another, so their order matters. The bar
 * appearance, the HUD settings and the keyboard's avoiding view are shared state, which is put
 * back when the test is done.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include "controllers_test_support.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image_context.h"
#include "platform/graphics/text.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/containers/table_view_cell.h"
#include "platform/ui/controllers/alert_view.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/keyboard_avoiding.h"
#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controllers/tab_bar.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/controllers/tab_bar_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/hud/progress_hud.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/testing/progress_hud_test_api.h"
#include "platform/ui/text/text_field.h"

// A small app built the way the app's shell builds it: a tab bar of three navigation stacks in
// the red theme, a pushed list, a presented form with the keyboard up, an alert and the HUD.
// Each step is saved as a picture for a person to look at (<build>/test-output/snapshots/
// app-stack-*.png).

namespace {

using ui::BarButtonItem;
using ui::Label;
using ui::NavigationController;
using ui::View;
using ui::ViewController;

const QColor kRed(0xEC, 0x36, 0x27);
const QColor kTabGrey(0x85, 0x85, 0x85);
const QColor kTabRed(0xD6, 0x26, 0x2E);

// A tab icon: a ring with a dot, in its own colour.
gfx::Image tabIcon(const QColor& color) {
  gfx::ImageContext context(QSizeF(25, 25), false, 2);
  QPainter& painter = context.painter();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(color, 2));
  // The 2-point pen is centred on the outline, so the ring reaches from 1 to 24 and stays inside
  // the 25-point image.
  painter.drawEllipse(QRectF(2, 2, 21, 21));
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawEllipse(QRectF(9, 9, 7, 7));
  // AlwaysOriginal keeps the painted colours; as a template the icon would be filled with a tint,
  // and the difference between grey and red would be lost.
  return context.end().withRenderingMode(gfx::Image::RenderingMode::AlwaysOriginal);
}

std::shared_ptr<Label> label(const QString& text, double size, const QColor& color,
                             const QRectF& frame) {
  auto view = View::create<Label>(frame);
  view->setFont(gfx::Font::system(size));
  view->setTextColor(color);
  view->setText(text);
  return view;
}

// The look the app's navigation controllers give every bar.
void applyTheme() {
  // This is a reference to settings the navigation bars share, so the changes reach beyond this
  // function; ThemeScope saves them first and restores them.
  auto& appearance = ui::NavigationBar::appearance();
  appearance.backgroundImage = controllerstest::solidImage(QSizeF(375, 64), kRed);
  appearance.shadowImage = gfx::Image();
  appearance.tintColor = Qt::white;
  appearance.titleTextAttributes.foregroundColor = QColor(Qt::white);
}

// A tab page: a round head button on the left (moved 10 points out by a fixed space), a
// message item on the right, and a few rows of content below the bar.
class Page : public ViewController {
 public:
  explicit Page(QString name) : name_(std::move(name)) {}
  // Runs when the right bar button is pressed. It is read at that moment, so it can be set after
  // the view has loaded, and it may stay empty, as on two of the three pages.
  std::function<void()> onOpen;

  void viewDidLoad() override {
    setTitle(name_);
    // The view reaches under the opaque bar, so its content has to leave room: the first card
    // starts at 76, 12 points below the 64-point bar.
    setExtendedLayoutIncludesOpaqueBars(true);
    view()->setBackgroundColor(QColor(0xF2, 0xF2, 0xF2));
    auto head = View::create<View>(QRectF(0, 0, 34, 34));
    head->setBackgroundColor(QColor(0xFF, 0xC8, 0x8C));
    head->layer().setCornerRadius(17);
    head->layer().setBorderColor(Qt::white);
    head->layer().setBorderWidth(1);
    navigationItem()->setLeftBarButtonItems(
        {BarButtonItem::fixedSpace(-10), BarButtonItem::withCustomView(head)});
    // The page holds this button's handler through its navigation item; a strong pointer inside
    // the handler would close a cycle and keep the page alive.
    std::weak_ptr<ViewController> weak = weak_from_this();
    navigationItem()->setRightBarButtonItem(BarButtonItem::withTitle(
        QStringLiteral("打开"), BarButtonItem::Style::Plain,
        [weak](BarButtonItem&) {
          if (const auto self = weak.lock()) {
            // The cast holds because weak was taken from this Page. The function is copied before
            // the call, so it survives a change of onOpen while it runs, and an empty one is
            // skipped, since calling it would throw.
            if (const auto open = static_cast<Page&>(*self).onOpen) open();
          }
        },
        weak));
    for (int i = 0; i < 4; ++i) {
      // Cards 84 high every 96 points leave gaps of 12: they start at 76, 172, 268 and 364. The
      // rates on them read 108.20, 108.27, 108.34 and 108.41.
      auto card = View::create<View>(QRectF(12, 76 + i * 96, 351, 84));
      card->setBackgroundColor(Qt::white);
      card->layer().setCornerRadius(6);
      card->addSubview(label(QStringLiteral("%1 · 第 %2 项").arg(name_).arg(i + 1), 16,
                             QColor(0x33, 0x33, 0x33), QRectF(14, 14, 300, 22)));
      card->addSubview(label(QStringLiteral("美元/日元 108.%1").arg(20 + i * 7), 13,
                             QColor(0x99, 0x99, 0x99), QRectF(14, 46, 300, 18)));
      view()->addSubview(card);
    }
  }

 private:
  QString name_;
};

// The pushed list: a table of symbols and prices whose view extends under the opaque bar, its
// rows inset below it.
class ListScreen : public ViewController, public ui::TableViewDataSource {
 public:
  std::shared_ptr<ui::TableView> table;

  void loadView() override {
    table = View::create<ui::TableView>(QRectF(0, 0, 375, 667));
    table->setRowHeight(54);
    // Registering the class lets the dequeue call in cellForRowAtIndexPath make a cell when none
    // is free, so that method has no branch for a missing cell. Value1 supplies the detail label
    // used for the price.
    table->registerCellClass<ui::TableViewCell>(QStringLiteral("quote"),
                                                ui::TableViewCellStyle::Value1);
    setView(table);
  }
  void viewDidLoad() override {
    setTitle(QStringLiteral("自选"));
    setHidesBottomBarWhenPushed(true);
    setExtendedLayoutIncludesOpaqueBars(true);
    // shared_from_this needs a shared pointer that already owns the object, so this cannot be done
    // in a constructor. It yields the controller base; the dynamic cast crosses to the data source
    // base, which a static cast cannot do.
    table->setDataSource(std::dynamic_pointer_cast<ui::TableViewDataSource>(shared_from_this()));
  }

  int numberOfRowsInSection(ui::TableView&, int) override { return 40; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override {
    static const char* names[] = {"美元/日元", "欧元/美元", "英镑/美元", "黄金",     "白银",
                                  "原油",      "苹果",      "腾讯控股",  "阿里巴巴", "纳斯达克"};
    auto cell = tableView.dequeueReusableCellWithIdentifier(QStringLiteral("quote"), path);
    const int row = path.row;
    cell->textLabel()->setText(QString::fromUtf8(names[row % 10]));
    // Row 1 reads 113.13 and row 2 reads 126.16. Rows 0, 3, 6 and so on are green, the others red.
    cell->detailTextLabel()->setText(QStringLiteral("%1.%2").arg(100 + row * 13).arg(10 + row * 3));
    cell->detailTextLabel()->setTextColor(row % 3 == 0 ? QColor(0x18, 0x88, 0x08) : kRed);
    return cell;
  }
};

// The presented form: two fields and a button low on the screen, moved up 50 points while the
// keyboard is up.
class FormScreen : public ViewController {
 public:
  std::shared_ptr<ui::TextField> name;
  std::shared_ptr<ui::TextField> password;
  std::shared_ptr<ui::Button> submit;

  void viewDidLoad() override {
    setTitle(QStringLiteral("登录"));
    // The view starts below the bar here, unlike on the other two screens, so the y values of the
    // fields count from the bar's lower edge.
    setEdgesForExtendedLayout(ui::RectEdge::None);
    view()->setBackgroundColor(Qt::white);
    navigationItem()->setLeftBarButtonItem(
        BarButtonItem::withTitle(QStringLiteral("取消"), BarButtonItem::Style::Plain,
                                 [this](BarButtonItem&) { dismissViewControllerAnimated(true); }));
    view()->addSubview(
        label(QStringLiteral("欢迎回来"), 24, QColor(0x33, 0x33, 0x33), QRectF(20, 100, 335, 34)));
    name = makeField(QStringLiteral("用户名"), 200);
    password = makeField(QStringLiteral("密码"), 260);
    password->setSecureTextEntry(true);
    submit = View::create<ui::Button>(ui::ButtonType::Custom, QRectF(20, 330, 335, 44));
    submit->setBackgroundColor(kRed);
    submit->layer().setCornerRadius(4);
    submit->setTitle(QStringLiteral("登录"), ui::ControlState::Normal);
    view()->addSubview(submit);
  }
  // The setting is held outside this controller, so the test removes it at the end. The 50 points
  // are what the test reads back as a vertical shift of −50.
  void viewDidAppear(bool) override { ui::KeyboardAvoiding::setAvoidingView(view(), 50); }

 private:
  std::shared_ptr<ui::TextField> makeField(const QString& placeholder, double y) {
    auto field = View::create<ui::TextField>(QRectF(20, y, 335, 44));
    field->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    field->setPlaceholder(placeholder);
    field->setFont(gfx::Font::system(16));
    view()->addSubview(field);
    return field;
  }
};

// Puts the navigation bars' appearance back when the test ends.
struct ThemeScope {
  // The old appearance is copied in the initialiser, before applyTheme overwrites it in the body.
  // The destructor also runs when a failed assertion ends the test early.
  ThemeScope() : saved(ui::NavigationBar::appearance()) { applyTheme(); }
  ~ThemeScope() { ui::NavigationBar::appearance() = saved; }
  ui::NavigationBar::Appearance saved;
};

TEST(AppStackTest, ATabBarOfThreeStacksWithAPushedListAFormAnAlertAndTheHUD) {
  // Declared before the screen so that the bars are built in the theme and the screen is gone
  // before the old look returns.
  ThemeScope theme;
  controllerstest::Screen screen;
  // The HUD is set up through static calls, so its state can outlive a test; it is reset here and
  // again at the end.
  ui::ProgressHUDTestApi::reset();
  ui::ProgressHUD::setDefaultMaskType(ui::ProgressHUD::MaskType::Black);
  ui::ProgressHUD::setDefaultStyle(ui::ProgressHUD::Style::Dark);
  ui::ProgressHUD::setMinimumDisplayTime(0.5);
  ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::LightContent);

  auto tabs = ViewController::create<ui::TabBarController>();
  std::vector<std::shared_ptr<ViewController>> stacks;
  std::vector<std::shared_ptr<Page>> pages;
  for (const char* title : {"发现", "行情", "资金"}) {
    auto page = ViewController::create<Page>(QString::fromUtf8(title));
    auto item =
        ui::TabBarItem::create(QString::fromUtf8(title), tabIcon(kTabGrey), tabIcon(kTabRed));
    item->setTitleTextAttributes(gfx::textAttributes(gfx::Font::system(10), kTabGrey),
                                 ui::ControlState::Normal);
    item->setTitleTextAttributes(gfx::textAttributes(gfx::Font::system(10), kTabRed),
                                 ui::ControlState::Selected);
    page->setTabBarItem(item);
    pages.push_back(page);
    stacks.push_back(ViewController::create<NavigationController>(page));
  }
  tabs->setViewControllers(stacks);
  pages[2]->tabBarItem()->setBadgeValue(QStringLiteral("3"));
  screen.show(tabs);
  screen.driver.saveSnapshot(QStringLiteral("app-stack-1-tabs"));
  EXPECT_NE(screen.driver.find(QStringLiteral("发现 · 第 1 项")), nullptr);

  // The market tab, then its list pushed: the tab bar goes with the push.
  screen.driver.tap(*tabs->tabBar()->buttonAtIndex(1));
  EXPECT_EQ(tabs->selectedIndex(), 1);
  const auto market = std::static_pointer_cast<NavigationController>(stacks[1]);
  // The stack holds the page and the page holds onOpen, so a strong pointer in the closure would
  // keep the stack alive for good.
  std::weak_ptr<NavigationController> weakMarket = market;
  pages[1]->onOpen = [weakMarket] {
    if (const auto stack = weakMarket.lock()) {
      stack->pushViewController(ViewController::create<ListScreen>(), true);
    }
  };
  screen.driver.tap(*screen.driver.find(QStringLiteral("打开")));
  screen.settle();
  ASSERT_EQ(market->viewControllers().size(), 2u);
  EXPECT_TRUE(tabs->tabBar()->isHidden());
  EXPECT_NE(screen.driver.find(QStringLiteral("行情")), nullptr) << "the back button's title";
  const auto list = std::static_pointer_cast<ListScreen>(market->topViewController());
  EXPECT_EQ(list->table->frame(), QRectF(0, 0, 375, 667)) << "under the opaque bar";
  EXPECT_EQ(list->table->contentInset().top, 64);
  EXPECT_EQ(list->table->contentOffset().y(), -64) << "its first row starts below the bar";
  screen.driver.saveSnapshot(QStringLiteral("app-stack-2-pushed-list"));

  // The form, presented over everything, with the keyboard up for the first field.
  auto form = ViewController::create<FormScreen>();
  auto formStack = ViewController::create<NavigationController>(form);
  market->topViewController()->presentViewController(formStack, true);
  screen.settle();
  // The list asked for the presentation, but the outermost controller, the one with the tabs,
  // carries it.
  EXPECT_EQ(tabs->presentedViewController(), formStack);
  screen.driver.tap(*form->name);
  screen.driver.type(QStringLiteral("demo"));
  screen.settle();
  EXPECT_TRUE(ui::Keyboard::shared().isVisible());
  EXPECT_EQ(form->view()->transform().ty, -50);
  EXPECT_LT(ui::TestDriver::screenCenter(*form->submit).y(), 667 - ui::Keyboard::kDefaultHeight);
  screen.driver.saveSnapshot(QStringLiteral("app-stack-3-form-keyboard"));

  // An alert over the form; its answer reaches the delegate.
  class Answer : public ui::AlertViewDelegate {
   public:
    void alertViewClickedButtonAtIndex(ui::AlertView&, int index) override { answer = index; }
    // −1 means no answer yet, so 0 after the press proves that the call arrived; 0 is the cancel
    // slot, here titled 确定.
    int answer = -1;
  };
  auto answer = std::make_shared<Answer>();
  auto alert = ui::AlertView::create(QStringLiteral("您确定平仓吗?"),
                                     QStringLiteral("市价平仓会存在市场价格波动，请知悉！"), answer,
                                     QStringLiteral("确定"), {QStringLiteral("取消")});
  form->view()->endEditing(true);
  alert->show();
  screen.settle();
  screen.driver.saveSnapshot(QStringLiteral("app-stack-4-alert"));
  screen.driver.tap(*screen.driver.find(QStringLiteral("确定")));
  screen.settle();
  EXPECT_EQ(answer->answer, 0);

  // The HUD over everything while the form is sent, then its success.
  ui::ProgressHUD::showWithStatus(QStringLiteral("正在登录..."));
  // A short step of the clock, so the picture catches the HUD while it is up. The success message
  // follows after these 0.3 seconds, inside the minimum display time of 0.5.
  screen.driver.advance(0.3);
  screen.driver.saveSnapshot(QStringLiteral("app-stack-5-hud"));
  ui::ProgressHUD::showSuccessWithStatus(QStringLiteral("登录成功"));
  screen.driver.advance(0.3);
  screen.driver.saveSnapshot(QStringLiteral("app-stack-6-hud-success"));
  // By now 2.3 seconds have passed since the success message, and the HUD must have hidden itself,
  // as no call here dismisses it.
  screen.driver.advance(2);
  EXPECT_FALSE(ui::ProgressHUD::isVisible());

  formStack->dismissViewControllerAnimated(true);
  screen.settle();
  EXPECT_EQ(tabs->presentedViewController(), nullptr);
  ui::KeyboardAvoiding::removeAvoidingView();
  ui::ProgressHUDTestApi::reset();
}

}  // namespace
