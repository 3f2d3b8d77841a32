/*
 * Paints one long page of text and image samples and saves it as a PNG for a person to look at.
 * The only checks are that the samples fit on the page and that the file could be written. Page
 * holds the painter and a running height: a sample is drawn at that height and then moves it down,
 * so the order of the calls is the order on the page. The image context owns the painter, and
 * ending it after the last sample yields the picture to save.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "platform/graphics/attributed_string.h"
#include "platform/graphics/image.h"
#include "platform/graphics/image_context.h"
#include "platform/graphics/text.h"
#include "platform/graphics/text_layout.h"
#include "tests/support/test_env.h"

namespace {

using gfx::AttributedString;
using gfx::Font;
using gfx::LineBreakMode;
using gfx::TextAlignment;
using gfx::TextAttributes;

const QColor kRed(0xec, 0x36, 0x27);
const QColor kGrey(0x77, 0x77, 0x77);
const QColor kDark(0x33, 0x33, 0x33);

// Draws samples down the page; each answers its height.
class Page {
 public:
  explicit Page(QPainter& painter) : painter_(painter) {}

  // A caption goes through add like a sample, so it gets a frame too, with a smaller gap to tie it
  // to what follows.
  void caption(const QString& text) {
    add(text, TextAttributes{.font = Font::bold(11), .foregroundColor = kGrey}, 8);
  }

  // Lays the text out at the given width, with a height of 0 for no limit, then draws it over a
  // faint frame. The frame is as wide as the container but only as high as the lines used, so
  // wrapping, alignment and cuts can be judged against its edges.
  void add(const AttributedString& text, double width = 345, double gapAfter = 12,
           const gfx::TextDrawingOptions& options = {}) {
    const gfx::TextLayout layout(text, QSizeF(width, 0), options);
    painter_.setPen(QColor(0, 0, 0, 30));
    painter_.drawRect(QRectF(QPointF(15, y_), QSizeF(width, layout.usedSize().height())));
    layout.draw(painter_, QPointF(15, y_));
    y_ += layout.usedSize().height() + gapAfter;
  }

  // Uses the full width between the margins: 375 - 2 × 15 = 345.
  void add(const QString& text, const TextAttributes& attributes, double gapAfter = 12) {
    add(AttributedString(text, attributes), 345, gapAfter);
  }

  // Draws the image with a title over it. The left edge of 37.5 centres an image 300 wide on the
  // page, (375 - 300) / 2. The title is centred sideways by its alignment, and vertically by
  // lowering the top of its rectangle by half the height that one line leaves free.
  void image(const gfx::Image& image, QSizeF size, const QString& title) {
    image.draw(painter_, QRectF(QPointF(37.5, y_), size));
    gfx::drawText(painter_, title,
                  gfx::textAttributes(Font::system(18), Qt::white, TextAlignment::Center),
                  QRectF(37.5, y_ + (size.height() - Font::system(18).lineHeight()) / 2,
                         size.width(), size.height()));
    y_ += size.height() + 10;
  }

  QPainter& painter() { return painter_; }
  double y() const { return y_; }
  void skip(double height) { y_ += height; }

 private:
  // Borrowed from the image context, which must outlive the page.
  QPainter& painter_;
  // Top of the next sample in points. It starts at 15, the same as the left margin.
  double y_ = 15;
};

TEST(GalleryTest, WritesTextAndImageSamplesForAPerson) {
  gfx::ImageContext context(QSizeF(375, 1180), true, 2);
  QPainter& painter = context.painter();
  // An opaque context starts out black, so the white ground has to be painted before any sample.
  painter.fillRect(QRectF(0, 0, 375, 1180), Qt::white);
  Page page(painter);

  page.caption(QStringLiteral("System fonts: regular, medium, bold"));
  // Five sizes in three weights make 15 lines, set close together so that the weights can be
  // compared.
  for (double size : {10.0, 12.0, 14.0, 16.0, 18.0}) {
    for (const Font& font : {Font::system(size), Font::medium(size), Font::bold(size)}) {
      page.add(QStringLiteral("%1 pt 最新价格 EUR/USD 1.0876").arg(size),
               TextAttributes{.font = font, .foregroundColor = kDark}, 2);
    }
  }
  page.skip(8);

  page.caption(QStringLiteral("Word wrap, line spacing 4, width 200"));
  // Chinese may break between any two characters and English at its blanks, so the sample shows
  // both in one paragraph.
  page.add(AttributedString(QStringLiteral("欢迎来到实盘,10美元已到账.您可以开启导航快速上手! "
                                           "The quick brown fox jumps over the lazy dog."),
                            gfx::textAttributes(Font::system(14.5), kDark, TextAlignment::Natural,
                                                LineBreakMode::WordWrap, 4)),
           200);

  page.caption(QStringLiteral("Head, middle, tail truncation and clipping, width 160"));
  // The text is far wider than 160 points, so each mode has to cut it and the four results can be
  // compared.
  for (auto mode : {LineBreakMode::TruncateHead, LineBreakMode::TruncateMiddle,
                    LineBreakMode::TruncateTail, LineBreakMode::Clip}) {
    page.add(AttributedString(
                 QStringLiteral("请保持持卡人身份信息与银行卡一致,否则将无法完成充值提现"),
                 gfx::textAttributes(Font::system(14), kDark, TextAlignment::Natural, mode)),
             160, 4);
  }
  page.skip(8);

  page.caption(QStringLiteral("Two lines at most, last line truncated"));
  gfx::TextDrawingOptions twoLines;
  twoLines.maximumNumberOfLines = 2;
  // Without this the second line would simply end where it wraps, with no ellipsis to show that
  // text is left out.
  twoLines.truncatesLastVisibleLine = true;
  page.add(AttributedString(QStringLiteral("A long text that goes on and on, far longer than two "
                                           "lines of this narrow box can hold."),
                            TextAttributes{.font = Font::system(14)}),
           180, 12, twoLines);

  page.caption(QStringLiteral("Parts with their own attributes; centred paragraph"));
  // The line break sits at the end of the second part, so the grey and the red part share the
  // first line.
  page.add(AttributedString::fromParts(
      {QStringLiteral("我已阅读并同意"), QStringLiteral("用户使用协议\n"),
       QStringLiteral("并同意公开交易记录")},
      {TextAttributes{.font = Font::system(14), .foregroundColor = kGrey},
       TextAttributes{.font = Font::system(14), .foregroundColor = kRed},
       TextAttributes{.font = Font::system(14), .foregroundColor = kGrey}}));
  auto pie = AttributedString::fromParts(
      {QStringLiteral("42%\n"), QStringLiteral("买入")},
      {TextAttributes{.font = Font::system(14), .foregroundColor = kRed},
       TextAttributes{.font = Font::system(10), .foregroundColor = QColor(0x99, 0x99, 0x99)}});
  // The style is added, not set, so both parts keep their own font and colour while one paragraph
  // style covers them.
  pie.addAttributes(
      TextAttributes{.paragraphStyle =
                         gfx::ParagraphStyle{.lineSpacing = 4, .alignment = TextAlignment::Center}},
      gfx::Range{0, pie.length()});
  page.add(pie, 80);

  page.caption(QStringLiteral("Kern 2, underline, strikethrough, background"));
  // The kern belongs to this piece alone. The pieces appended below bring their own attributes and
  // are spaced normally.
  AttributedString styles(QStringLiteral("kern 2 "),
                          TextAttributes{.font = Font::system(16), .kern = 2});
  styles.append(QStringLiteral("underline"),
                TextAttributes{.font = Font::system(16),
                               .underlineStyle = gfx::UnderlineStyle::Single,
                               .underlineColor = kRed});
  styles.append(
      QStringLiteral(" strike "),
      TextAttributes{.font = Font::system(16), .strikethroughStyle = gfx::UnderlineStyle::Single});
  styles.append(QStringLiteral("背景"), TextAttributes{.font = Font::system(16),
                                                       .foregroundColor = Qt::white,
                                                       .backgroundColor = kRed});
  page.add(styles);

  page.caption(QStringLiteral("Button images, half caps, 300 × 49; a tinted template"));
  // Half of the 20 × 40 points of button_normal on each side, so its corners keep their shape and
  // only the seam between them stretches.
  const gfx::EdgeInsets halves{20, 10, 20, 10};
  for (const char* name : {"button_normal", "button_press", "button_enable"}) {
    page.image(gfx::Image::named(QString::fromLatin1(name)).resizable(halves), QSizeF(300, 49),
               QStringLiteral("登录"));
  }
  // Tinting fills the shape with one colour and keeps its alpha, so the rounded corners should
  // match those of the buttons above.
  page.image(gfx::Image::named(QStringLiteral("button_normal"))
                 .withRenderingMode(gfx::Image::RenderingMode::AlwaysTemplate)
                 .tinted(QColor(0x37, 0x89, 0xcf))
                 .resizable(halves),
             QSizeF(300, 49), QStringLiteral("tinted"));
  // Checked after the last sample, since anything lower than the height of the context would be
  // cut off in the picture. The height includes the gap after that sample.
  ASSERT_LT(page.y(), 1180) << "the page is too short for its samples";

  const gfx::Image gallery = context.end();
  const QString path = QDir(testenv::outputDir(QStringLiteral("graphics")))
                           .filePath(QStringLiteral("text_gallery.png"));
  ASSERT_TRUE(gallery.bitmap().save(path));
}

}  // namespace
