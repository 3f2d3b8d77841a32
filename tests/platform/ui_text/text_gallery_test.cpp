/*
 * Draws text fields, search bars and a text view in various states and joins the pictures into one
 * PNG when the test ends. The test's blocks build a control, hand it to render() and, in some
 * cases, search the returned picture for an expected colour with contains(). Rows without such a
 * check are there only to be looked at. rows_ carries the pictures from render() to TearDown(),
 * which googletest runs even after a failed check.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>
#include <vector>

#include "platform/graphics/color.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/text/search_bar.h"
#include "platform/ui/text/text_field.h"
#include "platform/ui/text/text_view.h"
#include "platform/ui/views/renderer.h"
#include "tests/support/test_env.h"
#include "text_test_support.h"

namespace {

using ui::TextField;
using ui::TextFieldViewMode;

// Renders text inputs one state at a time (only one can be editing) onto one sheet a person
// can look at, and checks the pixels that show the state.
class TextGalleryTest : public ::testing::Test {
 protected:
  struct Row {
    QString name;
    QImage picture;
  };

  // Puts `view` on a white strip in the window, lets `prepare` set its state, renders the strip.
  QImage render(const QString& name, const std::shared_ptr<ui::View>& view,
                const std::function<void()>& prepare = {}) {
    // The strip ends 10 points below the view: a field at y 10 with height 40 gives a strip 60
    // high, so a picture of 750 x 120 pixels at scale 2.
    auto strip = ui::View::create<ui::View>(QRectF(0, 100, 375, view->frame().bottom() + 10));
    strip->setBackgroundColor(QColor("#eeeeee"));
    strip->addSubview(view);
    fixture.window->addSubview(strip);
    fixture.window->layoutIfNeeded();
    // Runs only once the view is in the window and laid out, because states such as first
    // responder, caret and typed text are set on a view that is already on screen.
    if (prepare) prepare();
    fixture.driver.runUntilIdle();
    strip->layoutIfNeeded();
    QImage picture = ui::Renderer::render(*strip, 2);
    // Editing ends only after the picture is taken, or the caret and selection would be missing
    // from it. It ends before the strip goes, so the next row starts with nothing being edited.
    fixture.window->endEditing(true);
    strip->removeFromSuperview();
    // The row is stored before the caller checks any pixels, so a picture that fails its check
    // still reaches the sheet.
    rows_.push_back({name, picture});
    return picture;
  }

  // Stacks the rows in the order they were rendered, each taking 40 pixels for its label plus the
  // picture's height, so a 120 pixel picture uses 160. With no rows it returns early, as an image
  // of height 0 cannot be painted on. The file name is fixed, so a second test in this fixture
  // would save to the same path.
  void TearDown() override {
    int height = 0;
    for (const auto& row : rows_)
      height += row.picture.height() + 40;
    if (height == 0) return;
    QImage sheet(750, height, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int y = 0;
    for (const auto& row : rows_) {
      painter.setPen(Qt::darkGray);
      painter.drawText(QRectF(10, y, 730, 36), Qt::AlignVCenter, row.name);
      painter.drawImage(0, y + 40, row.picture);
      y += row.picture.height() + 40;
    }
    painter.end();
    const QString path = QDir(testenv::outputDir("ui-gallery")).filePath("text_inputs.png");
    EXPECT_TRUE(ui::Renderer::savePng(sheet, path)) << path.toStdString();
  }

  // The default origin (15, 10) is also written into the areas and translated() calls of the
  // checks below; change them together.
  static std::shared_ptr<TextField> field(const QRectF& frame = QRectF(15, 10, 345, 40)) {
    auto f = ui::View::create<TextField>(frame);
    f->setFont(gfx::Font::system(16));
    f->setBackgroundColor(Qt::white);
    return f;
  }

  // Whether some pixel of the area (in points) has the colour, within a tolerance.
  static bool contains(const QImage& picture, const QRectF& area, const QColor& colour,
                       int tolerance = 40) {
    // Clipping to the picture keeps pixelColor() within range. An area wholly outside leaves an
    // empty rectangle, the loops do not run and the result is false.
    const QRect pixels = QRectF(area.topLeft() * 2, area.size() * 2).toRect() & picture.rect();
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
      for (int x = pixels.left(); x <= pixels.right(); ++x) {
        const QColor c = picture.pixelColor(x, y);
        // The tolerance bounds the sum of the three channel differences, not each one: #7a7a7a
        // against #777777 differs by 9 and passes at 10.
        if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                std::abs(c.blue() - colour.blue()) <=
            tolerance) {
          return true;
        }
      }
    }
    return false;
  }

  uitext::WindowFixture fixture;

 private:
  std::vector<Row> rows_;
};

TEST_F(TextGalleryTest, RendersTextInputsInTheirStates) {
  {
    auto f = field();
    f->setPlaceholder(QStringLiteral("邮箱/用户名/手机号"));
    const QImage picture = render("empty with placeholder", f);
    EXPECT_TRUE(contains(picture, QRectF(15, 10, 150, 40), TextField::defaultPlaceholderColor()));
  }
  {
    auto f = field();
    gfx::TextAttributes grey;
    grey.foregroundColor = QColor("#777777");
    f->setAttributedPlaceholder(gfx::AttributedString(QStringLiteral("请输入数量"), grey));
    f->setTextAlignment(gfx::TextAlignment::Right);
    const QImage picture = render("attributed placeholder #777777, right-aligned", f);
    EXPECT_TRUE(contains(picture, QRectF(260, 10, 100, 40), QColor("#777777"), 10));
    // The field spans x 15 to 360, so grey near the right edge and none in the first 100 points
    // shows the alignment.
    EXPECT_FALSE(contains(picture, QRectF(15, 10, 100, 40), QColor("#777777"), 10));
  }
  {
    auto f = field();
    f->setText(QStringLiteral("trader 交易员"));
    f->setTintColor(QColor(0, 0, 255));
    // A failed ASSERT inside the lambda leaves only the lambda; render() still goes on and adds
    // the row.
    const QImage picture = render("editing with caret (blue tint)", f,
                                  [&] { ASSERT_TRUE(f->becomeFirstResponder()); });
    // The caret rectangle is in the field's coordinates, so the field's origin is added to get the
    // strip's.
    const QRectF caret = f->caretRectForPosition(f->text().size()).translated(15, 10);
    EXPECT_TRUE(contains(picture, caret, QColor(0, 0, 255), 10));
  }
  {
    auto f = field();
    f->setText("abcdef");
    render("editing with a selection", f, [&] {
      f->becomeFirstResponder();
      f->setSelectedRange({1, 3});
    });
  }
  {
    auto f = field();
    f->setSecureTextEntry(true);
    f->setText("password");
    f->setClearButtonMode(TextFieldViewMode::WhileEditing);
    const QImage picture =
        render("secure, editing, clear button", f, [&] { f->becomeFirstResponder(); });
    const QRectF clear = f->clearButtonRectForBounds(f->bounds()).translated(15, 10);
    EXPECT_TRUE(contains(picture, clear, QColor(0xb0, 0xb0, 0xb6), 20));
  }
  {
    auto f = field();
    auto icon = ui::View::create<ui::View>(QRectF(0, 0, 30, 20));
    icon->setBackgroundColor(QColor("#ec3627"));
    f->setLeftView(icon);
    f->setLeftViewMode(TextFieldViewMode::Always);
    auto code = ui::View::create<ui::Button>(ui::ButtonType::Custom, QRectF(0, 0, 90, 30));
    code->setTitle(QStringLiteral("获取验证码"), ui::ControlState::Normal);
    code->setTitleColor(QColor("#ec3627"), ui::ControlState::Normal);
    f->setRightView(code);
    f->setRightViewMode(TextFieldViewMode::Always);
    f->setText("13800138000");
    const QImage picture = render("left view and right view", f);
    // The 20 point icon is centred in the 40 point field, hence y 10 + 10 = 20. The area ends at x
    // 45, which keeps the button title of the same colour from satisfying the check.
    EXPECT_TRUE(contains(picture, QRectF(15, 20, 30, 20), QColor("#ec3627"), 10));
  }
  {
    auto f = field();
    f->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    // An invalid QColor replaces the white background that field() set.
    f->setBackgroundColor(QColor());
    f->setPlaceholder("rounded rect");
    render("rounded rect border", f);
  }
  {
    auto f = field();
    f->setBorderStyle(ui::TextBorderStyle::Line);
    f->setText("line border");
    render("line border", f);
  }
  {
    auto f = field();
    f->setText(QStringLiteral("张"));
    render("composing pinyin (underlined, not yet text)", f, [&] {
      f->becomeFirstResponder();
      static_cast<ui::TextInput&>(*f).setMarkedText("san");
    });
  }
  {
    auto bar = ui::View::create<ui::SearchBar>(QRectF(0, 10, 375, 44));
    bar->setPlaceholder(QStringLiteral("请输入股票代码/全拼/首字母"));
    bar->setShowsCancelButton(true);
    render("search bar with cancel button", bar);
  }
  {
    auto bar = ui::View::create<ui::SearchBar>(QRectF(0, 10, 375, 44));
    bar->setBarTintColor(QColor("#ec3627"));
    render("search bar, editing", bar, [&] {
      bar->becomeFirstResponder();
      fixture.driver.type("EUR");
    });
  }
  {
    auto view = ui::View::create<ui::TextView>(QRectF(15, 10, 345, 90));
    view->setFont(gfx::Font::system(15));
    view->setTextColor(QColor("#333333"));
    view->setTextContainerInset({15, 15, 15, 15});
    view->setText(
        QStringLiteral("个人签名: a long signature that wraps onto a second line\nand "
                       "a third paragraph"));
    render("text view, editing with a selection", view, [&] {
      view->becomeFirstResponder();
      // Location 10 and length 40 end at 50, just before the line break at index 52, so the
      // selection stays in the first paragraph.
      view->setSelectedRange({10, 40});
    });
  }
}

}  // namespace
