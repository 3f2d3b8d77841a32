/*
 * Renders one navigation bar in five successive states and stacks the captioned pictures into a
 * sheet for each screen width. Each state builds on the one before, so the order of the steps
 * matters. Two of the helpers change state outside the bar, the left item setter and the
 * remembered look, and both are put back so that the next width starts the same way. Only the
 * saving of the sheet is asserted; the look is judged from the picture.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <functional>
#include <vector>

#include "app/core/QVTool.h"
#include "app/core/widgets/UIBarButtonItemExtension.h"
#include "app/core/widgets/UINavigationBarTransparent.h"
#include "app/core/widgets/UINavigationItemSpacing.h"
#include "platform/graphics/font.h"
#include "platform/graphics/text.h"
#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "screen_profiles.h"

// Pictures of the bar categories at each screen width: the left item with and without the
// spacer, and a bar made transparent, half transparent and restored, over a coloured screen
// (core-widgets/navigation-bars-<width>.png).

namespace {

using ui::ViewController;

// Only the top 100 points of each window are kept, enough for the bar and some of the stripes
// below it.
constexpr double kStripHeight = 100;
constexpr double kCaptionHeight = 22;

// A screen whose content shows through a see-through bar.
class StripedScreen : public ViewController {
 public:
  void viewDidLoad() override {
    setTitle(QStringLiteral("绑定手机"));
    // Lets the content reach under the bar even while it is opaque, so the stripes are already
    // there when it turns see-through.
    setExtendedLayoutIncludesOpaqueBars(true);
    auto stripes = ui::View::create<ui::View>(QRectF(0, 0, 2000, 2000));
    // A 6 point stripe every 12 points, in alternating colours; the last one ends at 59 × 12 + 6 =
    // 714.
    for (int i = 0; i < 60; ++i) {
      auto stripe = ui::View::create<ui::View>(QRectF(0, i * 12, 2000, 6));
      stripe->setBackgroundColor(i % 2 ? QColor(0x4a, 0x90, 0xd9) : QColor(0xff, 0xc8, 0x3d));
      stripes->addSubview(stripe);
    }
    view()->addSubview(stripes);
  }
};

struct Strip {
  QString caption;
  QImage image;
};

// Each strip takes 22 + 100 points, so five strips on a 375 point screen give 750 × 1220 pixels at
// scale 2.
QImage stack(const std::vector<Strip>& strips, double width) {
  const double scale = 2;
  QImage sheet(qRound(width * scale),
               qRound(strips.size() * (kStripHeight + kCaptionHeight) * scale),
               QImage::Format_ARGB32_Premultiplied);
  sheet.fill(QColor(0xee, 0xee, 0xee));
  QPainter painter(&sheet);
  painter.setRenderHint(QPainter::Antialiasing);
  // From here on positions are in points; only the source rectangle of drawImage stays in image
  // pixels.
  painter.scale(scale, scale);
  double y = 0;
  for (const Strip& strip : strips) {
    gfx::drawTextAtPoint(painter, strip.caption,
                         gfx::textAttributes(gfx::Font::system(11), QColor(0x66, 0x66, 0x66)),
                         QPointF(10, y + 4));
    y += kCaptionHeight;
    // The source is measured at the same scale 2 that the window was rendered with, so the strip
    // is copied without resizing. The two scales have to change together.
    painter.drawImage(QRectF(0, y, width, kStripHeight), strip.image,
                      QRectF(0, 0, width * scale, kStripHeight * scale));
    y += kStripHeight;
  }
  return sheet;
}

TEST(NavigationSamplesTest, SpacedLeftItemAndTransparentBarAtEveryWidth) {
  // The remembered look is shared beyond one bar, so it is cleared before the first bar and again
  // after the last.
  UINavigationBarTransparent::forgetRememberedLookForTesting();
  for (const QSizeF profile : screentest::kProfiles) {
    screentest::Screen screen(profile);
    auto root = ViewController::create<StripedScreen>();
    auto navigation = ViewController::create<ui::NavigationController>(root);
    ui::NavigationBar& bar = *navigation->navigationBar();
    bar.setBarTintColor(Qt::white);
    bar.setTitleTextAttributes(gfx::textAttributes(gfx::Font::bold(17), QVTool::redColor()));
    screen.show(navigation);

    std::vector<Strip> strips;
    // Settles before rendering, so that a picture never shows a change half way.
    const auto capture = [&](const QString& caption) {
      screen.settle();
      strips.push_back({caption, ui::Renderer::renderWindow(*screen.window, 2)});
    };
    const auto setBackItem = [&] {
      // viewDidLoad merely serves as an action of the right type; the item is drawn here and never
      // tapped.
      root->navigationItem()->setLeftBarButtonItem(
          UIBarButtonItemExtension::barButtonItemWithImageName(
              QStringLiteral("invide_tel"), QString(), root.get(), &StripedScreen::viewDidLoad));
    };
    setBackItem();
    capture(QStringLiteral("a left item, plain setter"));
    // Installing replaces the setter and affects later calls, which is why the item is set a
    // second time.
    UINavigationItemSpacing::install();
    setBackItem();
    capture(QStringLiteral("a left item after the -10 spacer"));
    // Brings back the plain setter; otherwise the first strip of the next width would carry the
    // spacer too.
    ui::NavigationItem::replaceSetLeftBarButtonItem(nullptr);

    UINavigationBarTransparent::transparent(bar);
    capture(QStringLiteral("transparent"));
    UINavigationBarTransparent::setTransparency(bar, 0.5);
    capture(QStringLiteral("setTransparency 0.5"));
    UINavigationBarTransparent::reduction(bar);
    capture(QStringLiteral("reduction"));

    EXPECT_TRUE(screentest::saveSample(
        stack(strips, profile.width()),
        QStringLiteral("navigation-bars-") + screentest::profileName(profile)));
  }
  UINavigationBarTransparent::forgetRememberedLookForTesting();
}

}  // namespace
