/*
 * Draws the controls in captioned rows on boards, saves each board as a picture and checks a few
 * of its colours. A test creates a Board of fixed height and adds rows; each row calls its builder
 * at once with an empty view to fill. save() then lays out the tree, renders it at scale 2, writes
 * the file and returns the picture. Where a test looks for a colour, it keeps a pointer to the
 * control, converts its area to the board's coordinates and hands that to hasColorIn.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>

#include "controls_test_support.h"
#include "platform/graphics/attributed_string.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/activity_indicator_view.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/page_control.h"
#include "platform/ui/controls/progress_view.h"
#include "platform/ui/controls/segmented_control.h"
#include "platform/ui/controls/switch.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/views/renderer.h"
#include "tests/support/test_env.h"

// Renders every control in its states to PNG files for a person to look at
// (<build>/test-output/ui-gallery/controls-*.png).

namespace {

using gfx::Font;
using ui::Button;
using ui::ButtonType;
using ui::ControlState;
using ui::View;

// Used both to draw and to search: the button test looks for this red in the finished picture.
const QColor kAppRed(0xEC, 0x36, 0x27);
const QColor kAppGreen(0x18, 0x88, 0x08);

// A round, two-colour icon drawn here so that the gallery needs no resources beyond the
// standard button backgrounds.
gfx::Image icon(const QColor& color, double points = 20) {
  // Two pixels per point, matching the scale given to the image at the end: 20 points make 40
  // pixels.
  QImage bitmap(qRound(points * 2), qRound(points * 2), QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it has to be cleared before anything is painted over
  // it.
  bitmap.fill(Qt::transparent);
  QPainter painter(&bitmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // Without this the default pen would draw a dark outline around both circles.
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  // Works in pixels and leaves 2 free on each side, so the smooth edge is not cut off: at 40
  // pixels the circle runs from 2 to 38.
  painter.drawEllipse(QRectF(2, 2, bitmap.width() - 4, bitmap.height() - 4));
  painter.setBrush(Qt::white);
  // Starts at 35 % and is 30 % wide, which leaves 35 % on the far side and so centres the dot. At
  // 40 pixels it runs from 14 to 26.
  painter.drawEllipse(QRectF(bitmap.width() * 0.35, bitmap.height() * 0.35, bitmap.width() * 0.3,
                             bitmap.height() * 0.3));
  return gfx::Image(bitmap, 2);
}

// The standard button background: the named image stretched around its middle.
gfx::Image standardBackground(const QString& name) {
  const gfx::Image image = gfx::Image::named(name);
  // A null image goes back as it is, before its size is used for the caps.
  if (image.isNull()) return image;
  const QSizeF size = image.size();
  // The caps are half the height at top and bottom and half the width at each side, so they meet
  // in the middle. An image of 20 by 10 points would get caps of 5 and 10.
  return image.resizable({size.height() / 2, size.width() / 2, size.height() / 2, size.width() / 2},
                         gfx::Image::ResizingMode::Stretch);
}

// A white board with a caption per row; rows are added top to bottom.
class Board {
 public:
  // The height does not grow with the rows, so the caller has to pass enough: each row takes 18
  // for the caption, its own height and a gap of 8, after a margin of 8 at the top.
  explicit Board(double height) {
    root_ = View::create<View>(QRectF(0, 0, 375, height));
    root_->setBackgroundColor(QColor(0xEE, 0xEE, 0xEE));
  }
  // A caption line, then `rowHeight` points for the row's views.
  void row(const QString& caption, double rowHeight, const std::function<void(View& row)>& build) {
    auto label = View::create<ui::Label>(QRectF(10, y_, 355, 16));
    label->setFont(Font::system(11));
    label->setTextColor(QColor(0x66, 0x66, 0x66));
    label->setText(caption);
    root_->addSubview(label);
    // 16 points for the caption and 2 between it and the row.
    y_ += 18;
    auto row = View::create<View>(QRectF(0, y_, 375, rowHeight));
    row->setBackgroundColor(Qt::white);
    root_->addSubview(row);
    // Runs before row() returns, so a builder may capture the caller's locals by reference. It
    // places views in the row's own coordinates, starting at 0.
    build(*row);
    y_ += rowHeight + 8;
  }
  View& root() { return *root_; }
  double usedHeight() const { return y_; }

  // Renders and saves the board; answers the picture.
  QImage save(const QString& name) {
    // Parts that are placed during layout, such as a button's image and title, must be in position
    // before the tree is drawn.
    root_->layoutIfNeeded();
    // The scale of 2 has to agree with the factor in hasColorIn, which turns points back into
    // pixels.
    const QImage picture = ui::Renderer::render(*root_, 2);
    const QString path = QDir(testenv::outputDir("ui-gallery")).filePath(name + ".png");
    // A failed save is reported but does not stop the test, and the picture is returned all the
    // same, so the colour checks can go on.
    EXPECT_TRUE(ui::Renderer::savePng(picture, path)) << path.toStdString();
    return picture;
  }

 private:
  std::shared_ptr<View> root_;
  // Where the next caption goes, in points from the top of the board.
  double y_ = 8;
};

// Sets every flag from `state`, including the ones it lacks, so Normal gives an enabled control
// that is neither selected nor highlighted.
void putInState(ui::Control& control, ControlState state) {
  control.setEnabled(!ui::stateContains(state, ControlState::Disabled));
  control.setSelected(ui::stateContains(state, ControlState::Selected));
  control.setHighlighted(ui::stateContains(state, ControlState::Highlighted));
}

// The order is the order of the buttons from left to right, which the captions of the first two
// button rows spell out; change them together.
const std::pair<ControlState, const char*> kStates[] = {
    {ControlState::Normal, "normal"},
    {ControlState::Highlighted, "pressed"},
    {ControlState::Selected, "selected"},
    {ControlState::Disabled, "disabled"},
};

// Whether the picture has a pixel close to `color` inside `area` (in points, scale 2).
bool hasColorIn(const QImage& picture, const QRectF& area, const QColor& color) {
  const QRect pixels(qRound(area.x() * 2), qRound(area.y() * 2), qRound(area.width() * 2),
                     qRound(area.height() * 2));
  // QRect's bottom() and right() name the last pixel inside, hence <=. An area 8 points high
  // covers exactly 16 pixel rows.
  for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
    for (int x = pixels.left(); x <= pixels.right(); ++x) {
      // The area may reach past the picture; such pixels are passed over instead of read.
      if (!picture.valid(x, y)) continue;
      const QColor c = picture.pixelColor(x, y);
      // Each channel may be off by up to 23, which leaves room for smoothed edges and blending.
      // For the app red, with red 236, green 54 and blue 39, green may lie between 31 and 77.
      if (std::abs(c.red() - color.red()) < 24 && std::abs(c.green() - color.green()) < 24 &&
          std::abs(c.blue() - color.blue()) < 24) {
        return true;
      }
    }
  }
  // Also the answer for an empty area or one wholly outside the picture.
  return false;
}

TEST(ControlsGallery, Buttons) {
  // The six rows are 448 points high together; with 26 more for each and the margin of 8 they end
  // at 612.
  Board board(620);
  board.row(
      "custom button, standard background: normal / pressed / selected / disabled", 60,
      [](View& row) {
        double x = 8;
        // Buttons of 84 points at steps of 91 leave gaps of 7: they start at 8, 99, 190 and 281,
        // and the last ends at 365 of 375.
        for (const auto& [state, name] : kStates) {
          auto button = View::create<Button>(ButtonType::Custom, QRectF(x, 6, 84, 44));
          button->setBackgroundImage(standardBackground("button_normal"), ControlState::Normal);
          button->setBackgroundImage(standardBackground("button_press"), ControlState::Highlighted);
          // Nothing is set for Selected, so the third button should look like the normal one.
          button->setBackgroundImage(standardBackground("button_enable"), ControlState::Disabled);
          button->setTitle("登录", ControlState::Normal);
          button->titleLabel()->setFont(Font::system(18));
          putInState(*button, state);
          row.addSubview(button);
          x += 91;
        }
      });
  board.row("system button: normal / pressed / selected / disabled", 44, [](View& row) {
    double x = 8;
    for (const auto& [state, name] : kStates) {
      auto button = View::create<Button>(ButtonType::System, QRectF(x, 4, 84, 36));
      button->setTitle(QString::fromLatin1(name), ControlState::Normal);
      // Only the selected button has a title of its own and shows "chosen"; the others fall back
      // to the normal title, which is their state's name.
      button->setTitle("chosen", ControlState::Selected);
      button->setImage(icon(Qt::black, 16), ControlState::Normal);
      putInState(*button, state);
      row.addSubview(button);
      x += 91;
    }
  });
  // Lives outside the builder so that the colour check after saving can ask where the selected
  // button ended up.
  std::shared_ptr<Button> selectedKind;
  board.row("kind buttons: title #666666, app red when selected", 44, [&](View& row) {
    const char* titles[] = {"即时", "委托"};
    for (int i = 0; i < 2; ++i) {
      // Two halves of 187.5 points fill the board's width of 375.
      auto button = View::create<Button>(ButtonType::Custom, QRectF(i * 187.5, 0, 187.5, 44));
      button->setBackgroundColor(QColor(0xF5, 0xF8, 0xFC));
      button->setTitle(QString::fromUtf8(titles[i]), ControlState::Normal);
      button->setTitleColor(QColor(0x66, 0x66, 0x66), ControlState::Normal);
      button->setTitleColor(kAppRed, ControlState::Selected);
      button->titleLabel()->setFont(Font::system(20));
      button->setSelected(i == 0);
      if (i == 0) selectedKind = button;
      row.addSubview(button);
    }
  });
  board.row("image left of title; content insets; left / centre / right alignment", 150,
            [](View& row) {
              const ui::ControlContentHorizontalAlignment alignments[] = {
                  ui::ControlContentHorizontalAlignment::Left,
                  ui::ControlContentHorizontalAlignment::Center,
                  ui::ControlContentHorizontalAlignment::Right};
              double y = 4;
              // Three buttons of 44 points at steps of 48 start at 4, 52 and 100 and end at 144,
              // inside the row's 150.
              for (auto alignment : alignments) {
                auto button = View::create<Button>(ButtonType::Custom, QRectF(8, y, 359, 44));
                button->setBackgroundColor(kAppRed);
                button->setImage(icon(Qt::white, 26), ControlState::Normal);
                button->setTitle("分享给好友", ControlState::Normal);
                button->titleLabel()->setFont(Font::system(16));
                button->setContentEdgeInsets({0, 15, 0, 15});
                // Opens a gap between image and title, which otherwise touch. With centred content
                // the title moves by half of this, 5 points.
                button->setTitleEdgeInsets({0, 10, 0, 0});
                button->setContentHorizontalAlignment(alignment);
                row.addSubview(button);
                y += 48;
              }
            });
  board.row("pressed custom image (darkened) and disabled (faded); bordered code button", 60,
            [](View& row) {
              for (int i = 0; i < 3; ++i) {
                auto button =
                    View::create<Button>(ButtonType::Custom, QRectF(8 + i * 60, 6, 48, 48));
                button->setImage(icon(kAppGreen, 40), ControlState::Normal);
                // Only a normal image is set, so the darker and the faded look must come from the
                // button itself; the first one stays normal for comparison.
                if (i == 1) button->setHighlighted(true);
                if (i == 2) button->setEnabled(false);
                row.addSubview(button);
              }
              auto code = View::create<Button>(ButtonType::Custom, QRectF(200, 13, 120, 34));
              code->setTitle("获取验证码", ControlState::Normal);
              // The button is left enabled, so the picture shows the normal title in red; this
              // title and the grey wait for the disabled state.
              code->setTitle("59S后重新获取", ControlState::Disabled);
              code->setTitleColor(kAppRed, ControlState::Normal);
              code->setTitleColor(Qt::gray, ControlState::Disabled);
              code->titleLabel()->setFont(Font::system(14));
              code->layer().setBorderWidth(1);
              code->layer().setBorderColor(kAppRed);
              code->layer().setCornerRadius(5);
              row.addSubview(code);
            });
  board.row("multi-line attributed title (agreement link): normal / pressed", 90, [](View& row) {
    for (int i = 0; i < 2; ++i) {
      auto link = View::create<Button>(ButtonType::Custom, QRectF(8 + i * 182, 4, 176, 80));
      const Font font = Font::system(14);
      const QColor grey(0x77, 0x77, 0x77);
      // Texts and attributes are matched by position: the second text gets the second set, so the
      // link in the middle is red and the text around it grey.
      link->setAttributedTitle(gfx::AttributedString::fromParts(
                                   {"我已阅读并同意", "阔维用户使用协议\n", "并同意公开交易记录"},
                                   {{.font = font, .foregroundColor = grey},
                                    {.font = font, .foregroundColor = kAppRed},
                                    {.font = font, .foregroundColor = grey}}),
                               ControlState::Normal);
      // Repeats the same words in a single grey, so a press takes the red off the link without
      // changing the wording or its line break.
      link->setAttributedTitle(
          gfx::AttributedString("我已阅读并同意阔维用户使用协议\n并同意公开交易记录",
                                {.font = font, .foregroundColor = grey}),
          ControlState::Highlighted);
      // 0 means no limit. The text holds a line break, and a limit of one line would cut off what
      // follows it.
      link->titleLabel()->setNumberOfLines(0);
      link->setHighlighted(i == 1);
      row.addSubview(link);
    }
  });
  const QImage picture = board.save("controls-buttons");
  // Stops the test here if there is no picture, as the search below would have no pixels to read.
  ASSERT_FALSE(picture.isNull());
  ASSERT_NE(selectedKind, nullptr);
  // The picture's origin is the board's, so the button's bounds are converted first. Its
  // background is almost white, so a red found inside them comes from the title.
  EXPECT_TRUE(hasColorIn(
      picture, selectedKind->convertRectTo(selectedKind->bounds(), &board.root()), kAppRed));
}

TEST(ControlsGallery, SwitchesSegmentsAndProgress) {
  // Provides the window and the hand-moved clock that the running indicators below need for a
  // repeatable picture.
  controlstest::ScreenFixture screen;
  // The five rows are 354 points high together; with 130 for captions and gaps and the margin of 8
  // they end at 492.
  Board board(520);
  std::shared_ptr<ui::Switch> onSwitch;
  board.row("switch: off / on / on with app red / disabled", 44, [&](View& row) {
    for (int i = 0; i < 4; ++i) {
      // No size is given, so the switch has to bring its own; the colour check below looks for its
      // track up to 14 points across and 20 down.
      auto toggle = View::create<ui::Switch>(QRectF(8 + i * 70, 6, 0, 0));
      toggle->setOn(i > 0);
      if (i == 2) toggle->setOnTintColor(kAppRed);
      if (i == 3) toggle->setEnabled(false);
      // Keeps the switch that is on, enabled and without a tint of its own, so the check sees the
      // default colour.
      if (i == 1) onSwitch = toggle;
      row.addSubview(toggle);
    }
  });
  board.row(
      "segmented control: selected 0 / selected 1 with font 14 / disabled", 130, [](View& row) {
        for (int i = 0; i < 3; ++i) {
          // Controls of 29 points at steps of 40 end at 115, inside the row's 130.
          auto segments = View::create<ui::SegmentedControl>(
              QStringList{"自选", "股票", "外汇", "商品"}, QRectF(15, 6 + i * 40, 345, 29));
          segments->setTintColor(kAppRed);
          segments->setSelectedSegmentIndex(i == 1 ? 1 : 0);
          if (i == 1) {
            // Names a font and no colour, so only the size of the text should differ from the
            // other two controls.
            segments->setTitleTextAttributes({.font = Font::system(14)}, ControlState::Normal);
          }
          if (i == 2) segments->setEnabled(false);
          row.addSubview(segments);
        }
      });
  board.row("progress: 0 / 0.5 / 1 (default), 0.3 (bar style)", 60, [](View& row) {
    const double values[] = {0, 0.5, 1};
    for (int i = 0; i < 3; ++i) {
      // The thin bars sit at 8, 20 and 32, which leaves room for the bar style at 46.
      auto bar = View::create<ui::ProgressView>(ui::ProgressViewStyle::Default,
                                                QRectF(15, 8 + i * 12, 345, 2));
      bar->setProgress(values[i]);
      row.addSubview(bar);
    }
    auto bar = View::create<ui::ProgressView>(ui::ProgressViewStyle::Bar, QRectF(15, 46, 345, 3));
    bar->setProgressTintColor(kAppRed);
    bar->setProgress(0.3);
    row.addSubview(bar);
  });
  board.row(
      "page control on a dark strip: page 1 of 4; activity indicators running", 60, [](View& row) {
        auto strip = View::create<View>(QRectF(0, 0, 200, 60));
        strip->setBackgroundColor(QColor(0x33, 0x33, 0x33));
        row.addSubview(strip);
        auto pages = View::create<ui::PageControl>(QRectF(0, 12, 200, 37));
        pages->setNumberOfPages(4);
        pages->setCurrentPage(1);
        strip->addSubview(pages);
        auto large =
            View::create<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::WhiteLarge);
        large->setCenter(QPointF(100, 30));
        large->startAnimating();
        // A white indicator could not be seen on the white row, so it gets a dark square to stand
        // on.
        auto dark = View::create<View>(QRectF(210, 5, 50, 50));
        dark->setBackgroundColor(QColor(0x33, 0x33, 0x33));
        row.addSubview(dark);
        // In the square's own coordinates, where (25, 25) is the middle of 50 by 50 points.
        large->setCenter(QPointF(25, 25));
        dark->addSubview(large);
        auto gray = View::create<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::Gray);
        gray->setCenter(QPointF(290, 30));
        gray->startAnimating();
        row.addSubview(gray);
        auto tinted =
            View::create<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::White);
        // Has to win over the white of the style, or the indicator would vanish against the row.
        tinted->setColor(kAppRed);
        tinted->setCenter(QPointF(330, 30));
        tinted->startAnimating();
        row.addSubview(tinted);
      });
  board.row(
      "image views: scale aspect fit / center / template tinted / highlighted", 60, [](View& row) {
        const gfx::Image image = icon(kAppGreen, 30);
        for (int i = 0; i < 4; ++i) {
          auto view = View::create<ui::ImageView>(QRectF(8 + i * 70, 5, 60, 50));
          view->setBackgroundColor(QColor(0xF5, 0xF5, 0xF5));
          view->setImage(image);
          // The icon is 30 points wide and the view 60 by 50, so aspect fit enlarges it to 50 by
          // 50, while the centred ones keep their 30.
          view->setContentMode(i == 0 ? ui::ContentMode::ScaleAspectFit : ui::ContentMode::Center);
          if (i == 2) {
            // As a template the icon is drawn in the view's tint, so the green should turn to app
            // red.
            view->setImage(image.withRenderingMode(gfx::Image::RenderingMode::AlwaysTemplate));
            view->setTintColor(kAppRed);
          }
          if (i == 3) {
            // The normal image stays set as well; the blue one should replace it only because the
            // view is highlighted.
            view->setHighlightedImage(icon(Qt::blue, 30));
            view->setHighlighted(true);
          }
          row.addSubview(view);
        }
      });
  // The root is already owned by the board, so the window must share that ownership. A second
  // shared_ptr made from the plain reference would delete the view twice.
  screen.window->addSubview(board.root().shared_from_this());
  // The indicators were started during the building of the rows; a fixed step of half a second
  // draws them at the same moment in each run.
  screen.clock.advance(0.5);
  const QImage picture = board.save("controls-switches-segments-progress");
  ASSERT_FALSE(picture.isNull());
  ASSERT_NE(onSwitch, nullptr);
  // A patch near the left end of the switch, in its own coordinates. With the switch on, the knob
  // is at the other end and the track shows here.
  const QRectF onArea = onSwitch->convertRectTo(QRectF(4, 12, 10, 8), &board.root());
  EXPECT_TRUE(hasColorIn(picture, onArea, QColor(0x4C, 0xD9, 0x64)));
}

TEST(ControlsGallery, Labels) {
  // Six rows for the modes and one more for special labels; one of them gets its height from
  // measured text, so the total depends on the font.
  Board board(580);
  const QString longText =
      "高频交易 lets you follow the masters of the market, 一键跟单 in one tap";
  struct Mode {
    const char* caption;
    // How many lines the label may use; 0 sets no limit and also makes the loop below measure the
    // height.
    int lines;
    gfx::LineBreakMode mode;
    gfx::TextAlignment alignment;
  };
  const Mode modes[] = {
      {"one line, truncate tail", 1, gfx::LineBreakMode::TruncateTail, gfx::TextAlignment::Natural},
      {"one line, truncate middle", 1, gfx::LineBreakMode::TruncateMiddle,
       gfx::TextAlignment::Natural},
      {"one line, truncate head, right aligned", 1, gfx::LineBreakMode::TruncateHead,
       gfx::TextAlignment::Right},
      {"one line, word wrap (cut at a word)", 1, gfx::LineBreakMode::WordWrap,
       gfx::TextAlignment::Natural},
      {"two lines, truncate tail, centred", 2, gfx::LineBreakMode::TruncateTail,
       gfx::TextAlignment::Center},
      {"unlimited lines, word wrap", 0, gfx::LineBreakMode::WordWrap, gfx::TextAlignment::Natural},
  };
  for (const Mode& mode : modes) {
    // Created without a frame, because the height of the unlimited label is known only after its
    // text has been set and measured.
    auto label = View::create<ui::Label>();
    label->setBackgroundColor(QColor(0xFF, 0xF4, 0xD6));
    label->setFont(Font::system(15));
    label->setTextColor(QColor(0x33, 0x33, 0x33));
    label->setNumberOfLines(mode.lines);
    label->setLineBreakMode(mode.mode);
    label->setTextAlignment(mode.alignment);
    label->setText(longText);
    // An unlimited label gets the height its text needs; the others a box that cuts it.
    double height = mode.lines == 1 ? 36 : 56;
    if (mode.lines == 0) {
      // The width must be the 240 of the frame below, or the text would wrap differently from what
      // was measured. The height of 0 sets no limit, and font, text and line count have to be in
      // place already.
      height = label->sizeThatFits(QSizeF(240, 0)).height();
      EXPECT_GE(height, 3 * Font::system(15).lineHeight()) << "the sample wraps to three lines";
    }
    // Starts 4 points down in a row 8 points higher than the label, so 4 points stay free above
    // and below.
    label->setFrame(QRectF(15, 4, 240, height));
    // Capturing the label by reference is fine because the builder runs inside this call;
    // afterwards the row keeps the label alive.
    board.row(mode.caption, height + 8, [&](View& row) { row.addSubview(label); });
  }
  board.row(
      "shrink to fit (scale 0.5) / attributed two-line ring label / disabled", 60, [](View& row) {
        auto shrink = View::create<ui::Label>(QRectF(15, 10, 110, 40));
        shrink->setBackgroundColor(QColor(0xFF, 0xF4, 0xD6));
        shrink->setFont(Font::system(18));
        shrink->setAdjustsFontSizeToFitWidth(true);
        // The text may shrink from 18 points to no less than 18 * 0.5 = 9 to fit the 110 points of
        // width.
        shrink->setMinimumScaleFactor(0.5);
        shrink->setText("可用资金:$12345.67");
        row.addSubview(shrink);

        auto ring = View::create<ui::Label>(QRectF(140, 4, 60, 52));
        // The text has two lines, split by the break at the end of its first part, so the limit of
        // lines is lifted.
        ring->setNumberOfLines(0);
        gfx::ParagraphStyle centred;
        centred.alignment = gfx::TextAlignment::Center;
        centred.lineSpacing = 4;
        // Each part has its own font and colour, but both carry the same paragraph style, so the
        // two lines are centred alike.
        ring->setAttributedText(gfx::AttributedString::fromParts(
            {"70%\n", "卖出"},
            {{.font = Font::system(14), .foregroundColor = kAppGreen, .paragraphStyle = centred},
             {.font = Font::system(10),
              .foregroundColor = QColor(0x99, 0x99, 0x99),
              .paragraphStyle = centred}}));
        row.addSubview(ring);

        auto disabled = View::create<ui::Label>(QRectF(215, 10, 150, 40));
        disabled->setFont(Font::system(16));
        disabled->setText(" 美元  (disabled)");
        // No text colour is chosen for this label, so any faded look comes from its disabled
        // state.
        disabled->setEnabled(false);
        row.addSubview(disabled);
      });
  const QImage picture = board.save("controls-labels");
  // Only the existence of the picture is tested; how the text is cut, wrapped and aligned is left
  // to the eye.
  ASSERT_FALSE(picture.isNull());
}

}  // namespace
