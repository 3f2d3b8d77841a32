/*
 * Shows a picture loaded from an address above a plain strip, which is simply the view's own
 * background left uncovered by the layout.
 */
#include "app/rewards/QVMatchRankingHeader.h"

#include <QUrl>

#include "app/core/QVTool.h"
#include "platform/net/image_loader.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/web/web_image.h"

QVMatchRankingHeader::QVMatchRankingHeader(const QRectF& frame) : ui::View(frame) {}

QVMatchRankingHeader::~QVMatchRankingHeader() = default;

void QVMatchRankingHeader::initialize() {
  ui::View::initialize();
  setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("f2f2f2")));
  auto image = ui::View::create<ui::ImageView>();
  image->setContentMode(ui::ContentMode::ScaleAspectFill);
  image->setClipsToBounds(true);
  addSubview(image);
  // Only a weak reference is kept, so the image view has to be a subview before the local pointer
  // goes away.
  imageView_ = image;
}

void QVMatchRankingHeader::setImageURL(const QString& imageURL) {
  imageURL_ = imageURL;
  // The address is stored even when the image view is gone; only the loading is skipped.
  if (const auto image = imageView())
    ui::setImageWithURL(*image, QUrl(imageURL), {},
                        net::kImageRetryFailed | net::kImageLowPriority);
}

void QVMatchRankingHeader::layoutSubviews() {
  const QRectF area = bounds();
  // A header 160 high gives a picture 150 high, and one lower than the strip gives height 0
  // instead of a negative one.
  if (const auto image = imageView())
    image->setFrame(QRectF(0, 0, area.width(), std::max(0.0, area.height() - kStripHeight)));
}
