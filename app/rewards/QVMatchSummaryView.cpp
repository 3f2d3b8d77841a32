/*
 * Shows one competition as a scrolling page that ends in a web view whose height is unknown until
 * its page has loaded. setTradingCompetition stores the model and starts the page and the picture;
 * webViewDidFinishLoad measures the page, fills in the texts and asks for a layout; layoutSubviews
 * stacks the parts and sizes the scroll content by the measured height. initialize has to run
 * first, as it creates the views the other methods use.
 */
#include "app/rewards/QVMatchSummaryView.h"

#include <QUrl>

#include "app/api/QVTradingCompetition.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/QVStoryboardRegistry.h"
#include "app/rewards/QVRewardsScreenHeight.h"
#include "platform/graphics/font.h"
#include "platform/net/image_loader.h"
#include "platform/runtime/device.h"
#include "platform/ui/containers/scroll_view.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/web/web_image.h"

namespace {

constexpr double kInset = 15;
constexpr double kTitleTop = 12;
constexpr double kTitleHeight = 24;
constexpr double kTimeHeight = 20;
constexpr double kCaptionHeight = 40;
constexpr double kMarkWidth = 3;
constexpr double kMarkHeight = 16;

}  // namespace

std::shared_ptr<QVMatchSummaryView> QVMatchSummaryView::summaryView() {
  return QVStoryboardRegistry::shared().loadInterfaceFile<QVMatchSummaryView>(kInterfaceFile);
}

QVMatchSummaryView::QVMatchSummaryView() = default;
QVMatchSummaryView::~QVMatchSummaryView() = default;

void QVMatchSummaryView::initialize() {
  ui::View::initialize();
  setBackgroundColor(Qt::white);
  scroll_ = ui::View::create<ui::ScrollView>();
  addSubview(scroll_);

  icon_ = ui::View::create<ui::ImageView>();
  icon_->setContentMode(ui::ContentMode::ScaleAspectFill);
  icon_->setClipsToBounds(true);
  icon_->setBackgroundColor(QColor(242, 242, 242));
  titleLabel_ = ui::View::create<ui::Label>();
  titleLabel_->setFont(gfx::Font::bold(17));
  titleLabel_->setTextColor(QVTool::colorWithHexString(QStringLiteral("#333333")));
  timeLabel_ = ui::View::create<ui::Label>();
  timeLabel_->setFont(gfx::Font::system(QVRewardsScreenHeight::isShort() ? 12 : 14));
  timeLabel_->setTextColor(QVTool::colorWithHexString(QStringLiteral("#999999")));
  divider_ = ui::View::create<ui::View>();
  divider_->setBackgroundColor(QColor(226, 226, 226));
  fixed1_ = ui::View::create<ui::View>();
  fixed1_->setBackgroundColor(QVTool::redColor());
  fixed0_ = ui::View::create<ui::Label>();
  fixed0_->setText(QStringLiteral("比赛简介"));
  fixed0_->setFont(gfx::Font::system(15));
  fixed0_->setTextColor(QVTool::colorWithHexString(QStringLiteral("#333333")));
  web_ = ui::View::create<ui::WebView>();
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           icon_, titleLabel_, timeLabel_, divider_, fixed1_, fixed0_, web_})
    scroll_->addSubview(view);

  // Nothing shows before a competition's summary has loaded.
  icon_->setImage({});
  titleLabel_->setText(QString());
  timeLabel_->setText(QString());
  fixed0_->setHidden(true);
  fixed1_->setHidden(true);
}

// A null model is stored and ends the call: the page and picture already there stay, and a page
// that finishes later leaves title and period unchanged.
void QVMatchSummaryView::setTradingCompetition(std::shared_ptr<QVTradingCompetition> competition) {
  tradingCompetition_ = std::move(competition);
  if (!tradingCompetition_) return;
  // The delegate is set before the load starts, so that webViewDidFinishLoad can be reached when
  // the page ends. shared_from_this needs a view that a shared_ptr already owns, so this cannot
  // move into the constructor.
  web_->setDelegate(std::dynamic_pointer_cast<ui::WebViewDelegate>(shared_from_this()));
  // The page is laid out at the web view's width.
  layoutIfNeeded();
  web_->loadHTMLString(tradingCompetition_->summary.value_or(QString()));
  ui::setImageWithURL(*icon_, QUrl(tradingCompetition_->image_url.value_or(QString())), {},
                      net::kImageRetryFailed | net::kImageLowPriority);
}

void QVMatchSummaryView::webViewDidFinishLoad(ui::WebView& view) {
  webHeight_ = view.contentHeight();
  // The outer scroll view moves the whole page, and the web view gets its full content height, so
  // it must not scroll by itself.
  view.scrollView().setScrollEnabled(false);
  fixed0_->setHidden(false);
  fixed1_->setHidden(false);
  if (tradingCompetition_) {
    titleLabel_->setText(tradingCompetition_->title.value_or(QString()));
    // The two-argument arg() fills both places in one pass, so a "%2" inside the first text is not
    // taken for a marker. A missing date leaves its side of "--" empty.
    timeLabel_->setText(
        QStringLiteral("%1--%2").arg(tradingCompetition_->begin_dt.value_or(QString()),
                                     tradingCompetition_->end_dt.value_or(QString())));
  }
  // Only layoutSubviews turns webHeight_ into the web view's frame and the scroll content's size.
  setNeedsLayout();
}

void QVMatchSummaryView::layoutSubviews() {
  const QRectF area = bounds();
  scroll_->setFrame(area);
  const double width = area.width();
  // The picture's height follows the screen's width, not the view's: 375 points give 139.
  const double pictureHeight = rt::Device::current().screenSize().width() * kPictureRatio;
  icon_->setFrame(QRectF(0, 0, width, pictureHeight));
  // y runs down the page. On a screen 375 wide the title starts at 151, the period at 175, the
  // divider at 205, the caption at 213 and the web page at 253; a page 600 high then makes the
  // content 853 high.
  double y = pictureHeight + kTitleTop;
  titleLabel_->setFrame(QRectF(kInset, y, width - 2 * kInset, kTitleHeight));
  y += kTitleHeight;
  timeLabel_->setFrame(QRectF(kInset, y, width - 2 * kInset, kTimeHeight));
  y += kTimeHeight + 10;
  divider_->setFrame(QRectF(0, y, width, 8));
  y += 8;
  fixed1_->setFrame(
      QRectF(kInset, y + (kCaptionHeight - kMarkHeight) / 2, kMarkWidth, kMarkHeight));
  fixed0_->setFrame(QRectF(kInset + kMarkWidth + 8, y, width - 2 * kInset, kCaptionHeight));
  y += kCaptionHeight;
  web_->setFrame(QRectF(0, y, width, webHeight_));
  scroll_->setContentSize(QSizeF(width, y + webHeight_));
}
