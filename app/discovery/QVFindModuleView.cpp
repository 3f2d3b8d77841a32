/*
 * Shows a row of picture buttons with captions and reports the index of the one tapped. The views
 * are made once in initialize(), and layoutSubviews() computes their frames from the current
 * width. Each button is a bare tap area, with its picture and caption as siblings above it that
 * let touches through.
 */
#include "app/discovery/QVFindModuleView.h"

#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"

namespace {

struct Module {
  const char* picture;
  const char* caption;
};

// A row's position becomes its button's tag and so the index the callback receives; reordering
// rows changes what that index means.
constexpr Module kModuleTable[QVFindModuleView::kModules] = {
    {"find_now", "当前热门"},
    {"find_follow", "关注高手"},
    {"find_category", "分类榜单"},
    {"find_match", "比赛活动"},
};

constexpr double kPictureTop = 10;
constexpr double kCaptionGap = 7;

}  // namespace

void QVFindModuleView::initialize() {
  ui::View::initialize();
  for (int i = 0; i < kModules; ++i) {
    auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom);
    button->setTag(i);
    button->setBackgroundImage(gfx::Image::named(QStringLiteral("find_ace_high")),
                               ui::ControlState::Highlighted);
    QVBind::control(*button, ui::ControlEvent::TouchUpInside, this,
                    &QVFindModuleView::buttonClicked);
    addSubview(button);
    buttons_[i] = std::move(button);
  }
  for (int i = 0; i < kModules; ++i) {
    auto picture = ui::View::create<ui::ImageView>(
        gfx::Image::named(QString::fromLatin1(kModuleTable[i].picture)));
    picture->setUserInteractionEnabled(false);
    addSubview(picture);
    pictures_[i] = std::move(picture);
  }
  for (int i = 0; i < kModules; ++i) {
    auto caption = ui::View::create<ui::Label>();
    caption->setText(QString::fromUtf8(kModuleTable[i].caption));
    // Measured in the default 17-point font, shown in 13: the caption keeps that width.
    caption->setFont(gfx::Font::system(17));
    // layoutSubviews() reuses this size for the caption and the button's width, so measuring after
    // the change to 13 would narrow the tap area too.
    caption->sizeToFit();
    caption->setFont(gfx::Font::system(13));
    caption->setTextAlignment(gfx::TextAlignment::Center);
    caption->setTextColor(QVTool::colorWithHexString(QStringLiteral("#888888")));
    caption->setUserInteractionEnabled(false);
    addSubview(caption);
    captions_[i] = std::move(caption);
  }
}

void QVFindModuleView::layoutSubviews() {
  const double width = bounds().width();
  const QSizeF picture = pictures_[0]->image().size();
  const double free = width - kModules * picture.width();
  // 183 is 30 + 3 × 41 + 30. With a width of 375 and pictures 48 wide, 183 points are free, the
  // unit is 1 and the pictures start at 30, 119, 208 and 297, leaving 30 at the right.
  const double unit = free / 183;
  for (int i = 0; i < kModules; ++i) {
    const double x = unit * 30 + (picture.width() + unit * 41) * i;
    pictures_[i]->setFrame(QRectF(QPointF(x, kPictureTop), picture));
    const QSizeF caption = captions_[i]->frame().size();
    captions_[i]->setFrame(QRectF(x + picture.width() / 2 - caption.width() / 2,
                                  kPictureTop + picture.height() + kCaptionGap, caption.width(),
                                  caption.height()));
    // Reads the caption's frame, so it must follow the line that sets it.
    buttons_[i]->setFrame(QRectF(captions_[i]->frame().x(), 0, caption.width(), bounds().height()));
  }
}

void QVFindModuleView::buttonClicked(ui::Control& sender) {
  if (clickOperation_) clickOperation_(sender.tag());
}
