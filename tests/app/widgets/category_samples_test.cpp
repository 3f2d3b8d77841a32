/*
 * Lays out the button, label, text field and image helpers on one tall board per screen profile
 * and saves a picture of each board. Board stacks captioned rows downwards, a builder function
 * fills each row, and finish() cuts the root view to the height used. Sample pictures are painted
 * in code with an ImageContext. The finished board goes into the window before the clear-button
 * field is tapped and typed into, so that the picture shows this field while editing. The checks
 * cover little more than that the tap lands, the clear button shows and the file is saved.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <functional>
#include <memory>

#include "app/core/QVTool.h"
#include "app/core/widgets/UIButtonBackground.h"
#include "app/core/widgets/UIButtonQVCustom.h"
#include "app/core/widgets/UIImagehelp.h"
#include "app/core/widgets/UILabelDollar.h"
#include "app/core/widgets/UITextFieldClearButton.h"
#include "app/core/widgets/UITextFieldScanfTwoLength.h"
#include "app/core/widgets/UIViewExtension.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image_context.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/text/text_field.h"
#include "platform/ui/views/renderer.h"
#include "screen_profiles.h"

// Pictures of the control and image categories in their states at each screen width, for a
// person to look at: core-widgets/categories-<width>.png.

namespace {

using ui::View;

QColor hex(const char* text) {
  return QVTool::colorWithHexString(QString::fromLatin1(text));
}

// A grey board as wide as the screen with a caption over each row.
class Board {
 public:
  explicit Board(double width) : width_(width) {
    // The height of 2000 is provisional; finish() replaces it once the rows are known.
    root_ = View::create<View>(QRectF(0, 0, width, 2000));
    root_->setBackgroundColor(hex("#eeeeee"));
  }

  // Each row takes 18 points for the caption, its own height and a gap of 10. A first row of 64
  // has its caption at 10 and its strip at 28, and the next caption starts at 102.
  void row(const QString& caption, double height, const std::function<void(View& row)>& build) {
    auto label = View::create<ui::Label>(QRectF(10, y_, width_ - 20, 16));
    label->setFont(gfx::Font::system(11));
    label->setTextColor(hex("#666666"));
    label->setText(caption);
    root_->addSubview(label);
    y_ += 18;
    auto row = View::create<View>(QRectF(0, y_, width_, height));
    row->setBackgroundColor(Qt::white);
    root_->addSubview(row);
    // The builder runs before this method returns and is not stored, so callers may capture locals
    // by reference.
    build(*row);
    y_ += height + 10;
  }

  std::shared_ptr<View> finish() {
    // Call this after the last row: a row added later would lie below the root's bounds.
    UIViewExtension::setHeight(*root_, y_);
    return root_;
  }

 private:
  double width_;
  double y_ = 10;
  std::shared_ptr<View> root_;
};

std::shared_ptr<ui::TextField> amountField(const QRectF& frame) {
  auto field = View::create<ui::TextField>(frame);
  field->setFont(gfx::Font::system(12));
  field->layer().setCornerRadius(2.5);
  field->layer().setBorderWidth(0.5);
  field->layer().setBorderColor(hex("#cdcdcd"));
  field->setClipsToBounds(true);
  // An empty view five points wide serves as padding between the border and the text.
  field->setLeftView(View::create<View>(QRectF(0, 0, 5, 10)));
  field->setLeftViewMode(ui::TextFieldViewMode::Always);
  return field;
}

// A grey disc with a white cross, the kind of picture screens give the clear button.
gfx::Image clearIcon() {
  gfx::ImageContext context(QSizeF(15, 15), false);
  // The painter belongs to the context, so all drawing has to come before end(), which returns the
  // image.
  QPainter& painter = context.painter();
  painter.setPen(Qt::NoPen);
  painter.setBrush(hex("#bbbbbb"));
  painter.drawEllipse(QRectF(0, 0, 15, 15));
  painter.setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::RoundCap));
  // Both strokes run from 5 to 10 in a 15-point disc, which leaves the cross centred.
  painter.drawLine(QPointF(5, 5), QPointF(10, 10));
  painter.drawLine(QPointF(10, 5), QPointF(5, 10));
  return context.end();
}

// A picture for the image helpers: a sky with a sun.
gfx::Image picture(QSizeF size) {
  gfx::ImageContext context(size, false);
  QPainter& painter = context.painter();
  QLinearGradient sky(0, 0, 0, size.height());
  sky.setColorAt(0, hex("#4a90d9"));
  sky.setColorAt(1, hex("#bfe0ff"));
  painter.fillRect(QRectF(QPointF(0, 0), size), sky);
  painter.setPen(Qt::NoPen);
  painter.setBrush(hex("#ffc83d"));
  // Everything scales with the size: at 64 by 64 the sun's centre is (41.6, 25.6) and its radius
  // 11.52. Both radii use the width, so the sun stays round in a picture that is not square.
  painter.drawEllipse(QPointF(size.width() * 0.65, size.height() * 0.4), size.width() * 0.18,
                      size.width() * 0.18);
  painter.setBrush(hex("#3c8d3c"));
  painter.drawRect(QRectF(0, size.height() * 0.75, size.width(), size.height() * 0.25));
  return context.end();
}

std::shared_ptr<ui::ImageView> imageAt(View& row, const gfx::Image& image, QPointF origin) {
  // The frame takes the image's own size, so the picture is shown without scaling.
  auto view = View::create<ui::ImageView>(QRectF(origin, image.size()));
  view->setImage(image);
  row.addSubview(view);
  return view;
}

TEST(CategorySamplesTest, ControlAndImageCategoriesAtEveryWidth) {
  for (const QSizeF profile : screentest::kProfiles) {
    screentest::Screen screen(profile);
    const double w = profile.width();
    Board board(w);
    // Filled in by a row builder below and needed again after the board is finished.
    std::shared_ptr<ui::TextField> editing;

    board.row(QStringLiteral("setupBackground: normal, pressed, disabled"), 64, [&](View& row) {
      // Takes off two margins and two gaps of 10 points. A width of 375 gives three buttons of
      // about 111.7.
      const double buttonWidth = (w - 40) / 3;
      for (int i = 0; i < 3; ++i) {
        auto button = View::create<ui::Button>(
            ui::ButtonType::Custom, QRectF(10 + i * (buttonWidth + 10), 10, buttonWidth, 44));
        UIButtonBackground::setupBackground(*button);
        button->setTitle(QStringLiteral("确认收款"), ui::ControlState::Normal);
        if (i == 1) button->setHighlighted(true);
        if (i == 2) button->setEnabled(false);
        row.addSubview(button);
      }
    });

    board.row(QStringLiteral("customWithText"), 64, [&](View& row) {
      auto button = View::create<ui::Button>(ui::ButtonType::Custom, QRectF(15, 10, w - 30, 44));
      button->setBackgroundColor(hex("#333333"));
      UIViewExtension::setupCorners(*button, 4);
      row.addSubview(button);
      UIButtonQVCustom::customWithText(*button, QStringLiteral("在线客服"),
                                       QStringLiteral("invide_online"));
    });

    board.row(QStringLiteral("creatDollarLabel, creatRMBLabel; clear button; placeholder #777777"),
              140, [&](View& row) {
                // The three fields on the left are 42 points apart; the last ends at 129.5, inside
                // the row's 140.
                auto dollar = amountField(QRectF(15, 10, 195, 35.5));
                dollar->setText(QStringLiteral("100.00"));
                dollar->setRightView(UILabelDollar::creatDollarLabel());
                dollar->setRightViewMode(ui::TextFieldViewMode::Always);
                row.addSubview(dollar);

                auto rmb = amountField(QRectF(15, 52, 195, 35.5));
                rmb->setText(QStringLiteral("680.00"));
                rmb->setRightView(UILabelDollar::creatRMBLabel());
                rmb->setRightViewMode(ui::TextFieldViewMode::Always);
                row.addSubview(rmb);

                editing = amountField(QRectF(15, 94, 195, 35.5));
                UITextFieldClearButton::setClearButtomStyleWithImage(*editing, clearIcon());
                row.addSubview(editing);

                // Placed 15 points from the right edge. The left column ends at 210, so the two
                // stay apart from a width of 315 upwards.
                auto placeholder = amountField(QRectF(w - 15 - 90, 10, 90, 35.5));
                UITextFieldScanfTwoLength::setupPlaceholder(*placeholder,
                                                            QStringLiteral("请输入金额"));
                row.addSubview(placeholder);
              });

    const gfx::Image photo = picture({64, 64});
    board.row(
        QStringLiteral("imageFromColor, resizebleWithImage, clips, ring, watermark"), 100,
        [&](View& row) {
          imageAt(row, UIImagehelp::imageFromColor(QVTool::redColor(), {30, 30}), {10, 10});
          auto stretched = View::create<ui::ImageView>(QRectF(10, 50, 60, 40));
          stretched->setImage(UIImagehelp::resizebleWithImage(QStringLiteral("button_press")));
          row.addSubview(stretched);
          // Spreads three pictures from x = 80. At a width of 375 the step is 95, so they start at
          // 80, 175 and 270, and the last ends at 334.
          const double step = (w - 90) / 3;
          imageAt(row, UIImagehelp::clipImageWithImage(photo), {80, 10});
          // The ring adds 4 points on every side and makes the picture 72 points wide. Starting at
          // y = 6 instead of 10 keeps its centre level with its neighbours at 42.
          imageAt(row, UIImagehelp::clipImageWithCircle(photo, 4, QVTool::redColor()),
                  {80 + step, 6});
          // The 40 by 20 logo is halved to 20 by 10 and sits 5 points from the corner, covering
          // (39, 49) to (59, 59).
          imageAt(row,
                  UIImagehelp::waterImageWithOldImage(
                      photo, UIImagehelp::imageFromColor(Qt::white, {40, 20}), 0.5, 5),
                  {80 + 2 * step, 10});
        });

    auto root = board.finish();
    screen.window->addSubview(root);
    // The field must be in the window to be tapped, and the tap must come before typing because it
    // starts the editing.
    ASSERT_TRUE(screen.driver.tap(*editing));
    screen.driver.type(QStringLiteral("250.5"));
    // Brings the layout up to date after typing, before the clear button is checked and the board
    // is drawn.
    screen.window->layoutIfNeeded();
    EXPECT_TRUE(editing->isRightViewShown());
    // The profile name in the file name keeps one width's picture from overwriting another's.
    EXPECT_TRUE(
        screentest::saveSample(ui::Renderer::render(*root, 2),
                               QStringLiteral("categories-") + screentest::profileName(profile)));
  }
}

}  // namespace
