/*
 * Answers litehtml's questions about fonts, text, resources and the screen, and paints what it
 * asks for through QPainter. References in the page become absolute URLs; load_image and
 * import_css note what is wanted, and the owner supplies the data under those same URLs for later
 * lookups to find. Painting calls use the painter passed as hdc or, when that is 0, the one given
 * to beginDrawing. They put the clip stack on it between save and restore, so no setting leaks
 * into the next call. Fonts go by handle: create_font stores the entry that text_width and
 * draw_text look up.
 */
#include "platform/ui/web/html_container.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

#include "platform/runtime/device.h"

namespace ui::web {
namespace {

constexpr int kDefaultFontSize = 16;

QColor colorOf(const litehtml::web_color& color) {
  return QColor(color.red, color.green, color.blue, color.alpha);
}

QRectF rectOf(const litehtml::position& pos) {
  return QRectF(pos.x, pos.y, pos.width, pos.height);
}

// Folds the CSS scale into three faces: 400 gives Regular, 500 and 600 give Medium, 700 gives
// Bold.
gfx::Font::Weight weightOf(int cssWeight) {
  if (cssWeight >= 650) return gfx::Font::Weight::Bold;
  if (cssWeight >= 500) return gfx::Font::Weight::Medium;
  return gfx::Font::Weight::Regular;
}

gfx::Font fontOfWeight(gfx::Font::Weight weight, double size) {
  switch (weight) {
    case gfx::Font::Weight::Bold:
      return gfx::Font::bold(size);
    case gfx::Font::Weight::Medium:
      return gfx::Font::medium(size);
    case gfx::Font::Weight::Regular:
      break;
  }
  return gfx::Font::system(size);
}

void decorate(QFont& font, bool italic, unsigned decoration) {
  font.setItalic(italic);
  font.setUnderline(decoration & litehtml::font_decoration_underline);
  font.setStrikeOut(decoration & litehtml::font_decoration_linethrough);
  font.setOverline(decoration & litehtml::font_decoration_overline);
}

// Traces the outline clockwise from the top edge, taking each corner's horizontal radius for both
// directions. Qt counts angles anticlockwise from three o'clock, hence the sweeps of -90.
QPainterPath roundedRect(const QRectF& rect, const litehtml::border_radiuses& r) {
  QPainterPath path;
  if (r.top_left_x <= 0 && r.top_right_x <= 0 && r.bottom_left_x <= 0 && r.bottom_right_x <= 0) {
    path.addRect(rect);
    return path;
  }
  // Half the shorter side is the largest radius at which two corners still fit on one edge: in a
  // 100 x 40 box a radius of 50 becomes 20.
  const double limit = std::min(rect.width(), rect.height()) / 2;
  const auto radius = [limit](int value) { return std::clamp<double>(value, 0, limit); };
  const double tl = radius(r.top_left_x), tr = radius(r.top_right_x);
  const double br = radius(r.bottom_right_x), bl = radius(r.bottom_left_x);
  path.moveTo(rect.left() + tl, rect.top());
  path.lineTo(rect.right() - tr, rect.top());
  path.arcTo(QRectF(rect.right() - 2 * tr, rect.top(), 2 * tr, 2 * tr), 90, -90);
  path.lineTo(rect.right(), rect.bottom() - br);
  path.arcTo(QRectF(rect.right() - 2 * br, rect.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
  path.lineTo(rect.left() + bl, rect.bottom());
  path.arcTo(QRectF(rect.left(), rect.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
  path.lineTo(rect.left(), rect.top() + tl);
  path.arcTo(QRectF(rect.left(), rect.top(), 2 * tl, 2 * tl), 180, -90);
  path.closeSubpath();
  return path;
}

Qt::PenStyle penStyleOf(litehtml::border_style style) {
  switch (style) {
    case litehtml::border_style_dotted:
      return Qt::DotLine;
    case litehtml::border_style_dashed:
      return Qt::DashLine;
    default:
      return Qt::SolidLine;
  }
}

}  // namespace

HtmlContainer::HtmlContainer() = default;
HtmlContainer::~HtmlContainer() = default;

// Works in two steps because `base` may itself be relative. With the document at /a/page.html,
// base "css/main.css" becomes /a/css/main.css, and "../img/x.png" read against that gives
// /a/img/x.png.
QUrl HtmlContainer::resolve(const QString& reference, const QString& base) const {
  const QUrl baseUrl = base.isEmpty() ? baseUrl_ : baseUrl_.resolved(QUrl(base));
  return baseUrl.resolved(QUrl(reference.trimmed()));
}

// Taking the URL off the missing set keeps the two collections disjoint. The URL must equal the
// resolved one that import_css looks up, or the sheet is not found.
void HtmlContainer::setStyleSheet(const QUrl& url, const QString& text) {
  sheets_[url] = text;
  missingSheets_.erase(url);
}

bool HtmlContainer::hasStyleSheet(const QUrl& url) const {
  return sheets_.count(url) > 0;
}

// Replaces an earlier image of the same URL. The URL stays in requestedImages_, which records what
// was asked for, not what is still lacking.
void HtmlContainer::setImage(const QUrl& url, const gfx::Image& image) {
  images_[url] = image;
}

// Dropping the painter makes later calls with an hdc of 0 return early instead of using a painter
// that may be gone. Clearing the clips lets the next drawing start with an empty stack.
void HtmlContainer::endDrawing() {
  painter_ = nullptr;
  clips_.clear();
}

// The pointer leads into the map and stays good until delete_font erases that entry; adding other
// fonts does not move it.
const HtmlContainer::FontEntry* HtmlContainer::fontOf(litehtml::uint_ptr handle) const {
  const auto found = fonts_.find(handle);
  return found == fonts_.end() ? nullptr : &found->second;
}

// A nonzero hdc must be a QPainter pointer cast to an integer. The result is null outside
// beginDrawing and endDrawing when hdc is 0, so callers check it.
QPainter* HtmlContainer::painterOf(litehtml::uint_ptr hdc) const {
  return hdc ? reinterpret_cast<QPainter*>(hdc) : painter_;
}

// Narrows the painter's present clip by each stacked one: x ranges 0 to 100 and 50 to 150 leave 50
// to 100. Callers save the painter first, since only restore widens the clip again.
void HtmlContainer::applyClip(QPainter& painter) const {
  for (const QRectF& clip : clips_)
    painter.setClipRect(clip, Qt::IntersectClip);
}

gfx::Image HtmlContainer::imageAt(const QUrl& url) const {
  const auto found = images_.find(url);
  return found == images_.end() ? gfx::Image() : found->second;
}

// The face name is ignored; weight and size alone choose the font. A size of zero or less becomes
// the default size.
litehtml::uint_ptr HtmlContainer::create_font(const char* /*faceName*/, int size, int weight,
                                              litehtml::font_style italic, unsigned int decoration,
                                              litehtml::font_metrics* fm) {
  FontEntry entry;
  entry.font = fontOfWeight(weightOf(weight), size > 0 ? size : kDefaultFontSize);
  entry.italic = italic == litehtml::fontStyleItalic;
  entry.decoration = decoration;
  entry.measuring = entry.font.qfont();
  // The measuring font gets the same italic and decoration that draw_text applies, so widths are
  // taken from the style that is painted.
  decorate(entry.measuring, entry.italic, decoration);
  if (fm) {
    fm->ascent = static_cast<int>(std::lround(entry.font.ascender()));
    // The descender is negative below the baseline, while litehtml wants a positive descent: -3.6
    // becomes 4.
    fm->descent = static_cast<int>(std::lround(-entry.font.descender()));
    // Summing the rounded parts keeps height equal to ascent plus descent. With 15.4 and 3.4 that
    // is 15 + 3 = 18, where rounding the sum would give 19.
    fm->height = fm->ascent + fm->descent;
    fm->x_height = static_cast<int>(std::lround(entry.font.xHeight()));
    // Blanks must be drawn too when text is decorated, or an underline would break between words.
    fm->draw_spaces = entry.italic || decoration != 0;
  }
  // Handles count up from 1 and are not reused after delete_font, so a stale handle finds nothing
  // rather than another font.
  const litehtml::uint_ptr handle = nextFont_++;
  fonts_.emplace(handle, std::move(entry));
  return handle;
}

void HtmlContainer::delete_font(litehtml::uint_ptr font) {
  fonts_.erase(font);
}

// Rounds up so that the box is not narrower than its text: 41.2 gives 42. An unknown font or null
// text measures 0.
int HtmlContainer::text_width(const char* text, litehtml::uint_ptr font) {
  const FontEntry* entry = fontOf(font);
  if (!entry || !text) return 0;
  return static_cast<int>(
      std::ceil(QFontMetricsF(entry->measuring).horizontalAdvance(QString::fromUtf8(text))));
}

void HtmlContainer::draw_text(litehtml::uint_ptr hdc, const char* text, litehtml::uint_ptr font,
                              litehtml::web_color color, const litehtml::position& pos) {
  QPainter* painter = painterOf(hdc);
  const FontEntry* entry = fontOf(font);
  if (!painter || !entry || !text) return;
  painter->save();
  applyClip(*painter);
  // The drawing font is fetched for the painter's device, unlike the measuring one, and so has to
  // be decorated again here.
  QFont qfont = entry->font.qfontFor(painter->device());
  decorate(qfont, entry->italic, entry->decoration);
  painter->setFont(qfont);
  painter->setPen(colorOf(color));
  // The descender is negative, so adding it climbs from the box's bottom to the baseline: y 20,
  // height 19 and descender -3.6 give 35.4, drawn at 35.
  const double baseline = pos.y + pos.height + entry->font.descender();
  painter->drawText(QPointF(pos.x, std::round(baseline)), QString::fromUtf8(text));
  painter->restore();
}

// The division is done in floating point and then rounded: 12pt gives 16, 10pt gives 13 and 11pt
// gives 15.
int HtmlContainer::pt_to_px(int pt) const {
  // CSS: 1pt = 4/3 px.
  return static_cast<int>(std::lround(pt * 4.0 / 3.0));
}

int HtmlContainer::get_default_font_size() const {
  return kDefaultFontSize;
}

const char* HtmlContainer::get_default_font_name() const {
  return "sans-serif";
}

void HtmlContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
  QPainter* painter = painterOf(hdc);
  if (!painter) return;
  const QRectF box = rectOf(marker.pos);
  painter->save();
  applyClip(*painter);
  // A marker with an image does not fall back to a shape: while the image is lacking, nothing is
  // drawn.
  if (!marker.image.empty()) {
    const gfx::Image image =
        imageAt(resolve(QString::fromStdString(marker.image),
                        QString::fromUtf8(marker.baseurl ? marker.baseurl : "")));
    if (!image.isNull()) image.draw(*painter, box);
    painter->restore();
    return;
  }
  const QColor color = colorOf(marker.color);
  painter->setRenderHint(QPainter::Antialiasing, true);
  switch (marker.marker_type) {
    case litehtml::list_style_type_circle:
      painter->setPen(QPen(color, 1));
      painter->setBrush(Qt::NoBrush);
      // The pen is 1 wide and centred on the outline, so insetting by half keeps the ring inside
      // the box.
      painter->drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
      break;
    case litehtml::list_style_type_disc:
      painter->setPen(Qt::NoPen);
      painter->setBrush(color);
      painter->drawEllipse(box);
      break;
    case litehtml::list_style_type_square:
      painter->fillRect(box, color);
      break;
    default:
      // Numbered and lettered markers are drawn by litehtml as text.
      break;
  }
  painter->restore();
}

// Only notes the URL, once however often the page uses it. The search is linear because the vector
// must keep the order of first requests.
void HtmlContainer::load_image(const char* src, const char* baseurl, bool /*redraw_on_ready*/) {
  if (!src || !*src) return;
  const QUrl url = resolve(QString::fromUtf8(src), QString::fromUtf8(baseurl ? baseurl : ""));
  if (std::find(requestedImages_.begin(), requestedImages_.end(), url) == requestedImages_.end())
    requestedImages_.push_back(url);
}

// Reports 0 x 0 for an image not put in yet, so a layout made before setImage has no natural size
// to work with.
void HtmlContainer::get_image_size(const char* src, const char* baseurl, litehtml::size& sz) {
  sz.width = 0;
  sz.height = 0;
  if (!src || !*src) return;
  const gfx::Image image =
      imageAt(resolve(QString::fromUtf8(src), QString::fromUtf8(baseurl ? baseurl : "")));
  if (image.isNull()) return;
  sz.width = static_cast<int>(std::lround(image.size().width()));
  sz.height = static_cast<int>(std::lround(image.size().height()));
}

void HtmlContainer::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) {
  QPainter* painter = painterOf(hdc);
  if (!painter) return;
  painter->save();
  applyClip(*painter);
  // Narrows the stacked clips further, for both the colour and the image painted over it.
  painter->setClipRect(rectOf(bg.clip_box), Qt::IntersectClip);
  painter->setRenderHint(QPainter::Antialiasing, true);
  if (bg.color.alpha > 0) {
    painter->fillPath(roundedRect(rectOf(bg.border_box), bg.border_radius), colorOf(bg.color));
  }
  const gfx::Image image =
      bg.image.empty()
          ? gfx::Image()
          : imageAt(resolve(QString::fromStdString(bg.image), QString::fromStdString(bg.baseurl)));
  // The size check also guards the tiling below: a zero step would divide by zero and keep the
  // loops from advancing.
  if (!image.isNull() && bg.image_size.width > 0 && bg.image_size.height > 0) {
    const QSizeF tile(bg.image_size.width, bg.image_size.height);
    // litehtml gives the image's position in the document, not within the origin box.
    const QPointF start(bg.position_x, bg.position_y);
    const QRectF area = rectOf(bg.clip_box);
    const bool repeatX = bg.repeat == litehtml::background_repeat_repeat ||
                         bg.repeat == litehtml::background_repeat_repeat_x;
    const bool repeatY = bg.repeat == litehtml::background_repeat_repeat ||
                         bg.repeat == litehtml::background_repeat_repeat_y;
    // Moves the start by whole tiles to the last tile edge at or before the area. Origin 50, step
    // 20 and area from 5 give 50 - 3 * 20 = -10; origin 0 and area from 50 give 40. Without repeat
    // the origin stands.
    const auto firstOf = [](double origin, double step, double from, bool repeat) {
      return repeat ? origin - std::ceil((origin - from) / step) * step : origin;
    };
    const double x0 = firstOf(start.x(), tile.width(), area.left(), repeatX);
    const double y0 = firstOf(start.y(), tile.height(), area.top(), repeatY);
    // Covers the area row by row; an axis that does not repeat stops after its first tile.
    for (double y = y0; y < area.bottom(); y += tile.height()) {
      for (double x = x0; x < area.right(); x += tile.width()) {
        image.draw(*painter, QRectF(QPointF(x, y), tile));
        if (!repeatX) break;
      }
      if (!repeatY) break;
    }
  }
  painter->restore();
}

void HtmlContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                                 const litehtml::position& draw_pos, bool /*root*/) {
  QPainter* painter = painterOf(hdc);
  if (!painter) return;
  const QRectF box = rectOf(draw_pos);
  painter->save();
  applyClip(*painter);
  painter->setRenderHint(QPainter::Antialiasing, false);
  // Flat caps end each line exactly at the box's corners; square ones would stick out by half the
  // width.
  const auto side = [&](const litehtml::border& border, QPointF from, QPointF to) {
    if (border.width <= 0 || border.style == litehtml::border_style_none ||
        border.style == litehtml::border_style_hidden) {
      return;
    }
    QPen pen(colorOf(border.color), border.width, penStyleOf(border.style), Qt::FlatCap);
    painter->setPen(pen);
    painter->drawLine(from, to);
  };
  const double half = 0.5;
  // A pen paints evenly to both sides of its line, so each line is moved inwards by half its
  // width: a top border of 4 at y 100 runs along 102 and covers 100 to 104.
  side(borders.top, QPointF(box.left(), box.top() + borders.top.width * half),
       QPointF(box.right(), box.top() + borders.top.width * half));
  side(borders.bottom, QPointF(box.left(), box.bottom() - borders.bottom.width * half),
       QPointF(box.right(), box.bottom() - borders.bottom.width * half));
  // The vertical sides span the full height and come last, so they paint over the top and bottom
  // borders in the corners.
  side(borders.left, QPointF(box.left() + borders.left.width * half, box.top()),
       QPointF(box.left() + borders.left.width * half, box.bottom()));
  side(borders.right, QPointF(box.right() - borders.right.width * half, box.top()),
       QPointF(box.right() - borders.right.width * half, box.bottom()));
  painter->restore();
}

void HtmlContainer::set_caption(const char* caption) {
  caption_ = QString::fromUtf8(caption ? caption : "").simplified();
}

// The new base is read against the current one, so a relative base works, and it applies to every
// later resolve. Null or empty leaves the base as it was.
void HtmlContainer::set_base_url(const char* base_url) {
  if (base_url && *base_url) baseUrl_ = resolve(QString::fromUtf8(base_url));
}

void HtmlContainer::link(const std::shared_ptr<litehtml::document>& /*doc*/,
                         const litehtml::element::ptr& /*el*/) {}

void HtmlContainer::on_anchor_click(const char* url, const litehtml::element::ptr& /*el*/) {
  if (url && onAnchorClick) onAnchorClick(resolve(QString::fromUtf8(url)));
}

void HtmlContainer::set_cursor(const char* /*cursor*/) {}

// Capitalising raises just the first character of the text passed in: "hello world" becomes "Hello
// world".
void HtmlContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
  QString value = QString::fromStdString(text);
  switch (tt) {
    case litehtml::text_transform_uppercase:
      value = value.toUpper();
      break;
    case litehtml::text_transform_lowercase:
      value = value.toLower();
      break;
    case litehtml::text_transform_capitalize:
      if (!value.isEmpty()) value[0] = value[0].toUpper();
      break;
    case litehtml::text_transform_none:
      break;
  }
  text = value.toStdString();
}

void HtmlContainer::import_css(litehtml::tstring& text, const litehtml::tstring& url,
                               litehtml::tstring& baseurl) {
  const QUrl address = resolve(QString::fromStdString(url), QString::fromStdString(baseurl));
  // Hands back the sheet's own address, so that references inside the sheet are read against it
  // and not against the page. It must follow resolve, which still needs the old value.
  baseurl = address.toString().toStdString();
  const auto found = sheets_.find(address);
  if (found == sheets_.end()) {
    // The text is left untouched; the owner can read the missing set, supply the sheet and have
    // the document built again.
    missingSheets_.insert(address);
    return;
  }
  text = found->second.toStdString();
}

// Pushes one clip for a later del_clip to pop. Corner radii are ignored, and an axis marked
// invalid is stretched far out so that it does not limit drawing.
void HtmlContainer::set_clip(const litehtml::position& pos,
                             const litehtml::border_radiuses& /*bdr_radius*/, bool valid_x,
                             bool valid_y) {
  QRectF clip = rectOf(pos);
  constexpr double kFar = 1e7;
  if (!valid_x) clip.setLeft(-kFar), clip.setRight(kFar);
  if (!valid_y) clip.setTop(-kFar), clip.setBottom(kFar);
  clips_.push_back(clip);
}

void HtmlContainer::del_clip() {
  // The stack may already be empty, for instance after endDrawing, and popping an empty vector is
  // undefined.
  if (!clips_.empty()) clips_.pop_back();
}

void HtmlContainer::get_client_rect(litehtml::position& client) const {
  client = litehtml::position(0, 0, static_cast<int>(viewport_.width()),
                              static_cast<int>(viewport_.height()));
}

std::shared_ptr<litehtml::element> HtmlContainer::create_element(
    const char* /*tag_name*/, const litehtml::string_map& /*attributes*/,
    const std::shared_ptr<litehtml::document>& /*doc*/) {
  // Null tells litehtml to create its own element for the tag.
  return nullptr;
}

// Width and height describe the viewport, the device values the whole screen. Resolution starts
// from 96 CSS pixels per inch, so a screen scale of 2 gives 192.
void HtmlContainer::get_media_features(litehtml::media_features& media) const {
  const QSizeF screen = rt::Device::current().screenSize();
  media.type = litehtml::media_type_screen;
  media.width = static_cast<int>(viewport_.width());
  media.height = static_cast<int>(viewport_.height());
  media.device_width = static_cast<int>(screen.width());
  media.device_height = static_cast<int>(screen.height());
  media.color = 8;
  media.color_index = 0;
  media.monochrome = 0;
  media.resolution = static_cast<int>(96 * rt::Device::current().screenScale());
}

void HtmlContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
  language = "zh";
  culture = "zh-CN";
}

// Words end where a line may break (Unicode line breaking), so Chinese text wraps between its
// characters as well as Latin text between its words; the blanks between words are spaces.
void HtmlContainer::split_text(const char* text, const std::function<void(const char*)>& on_word,
                               const std::function<void(const char*)>& on_space) {
  if (!text) return;
  const QString value = QString::fromUtf8(text);
  QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, value);
  qsizetype start = 0;
  // The UTF-8 bytes live only until the callback returns, so a receiver that keeps the word must
  // copy it.
  const auto emitWord = [&](qsizetype from, qsizetype to) {
    if (to > from) on_word(value.mid(from, to - from).toUtf8().constData());
  };
  const auto flush = [&](qsizetype end) {
    // Split the segment into its word and its trailing blanks, one space call per blank.
    qsizetype wordEnd = end;
    // Stopping at start lets a segment of blanks alone yield no word. For "ab  cd" the first break
    // is at 4: wordEnd falls back to 2, giving "ab" and two spaces, and "cd" follows from the next
    // break.
    while (wordEnd > start && value[wordEnd - 1].isSpace())
      --wordEnd;
    emitWord(start, wordEnd);
    for (qsizetype i = wordEnd; i < end; ++i)
      on_space(value.mid(i, 1).toUtf8().constData());
    start = end;
  };
  while (breaks.toNextBoundary() != -1) {
    const qsizetype position = breaks.position();
    if (position > start) flush(position);
  }
  // Emits whatever the last boundary left over, so no text is lost.
  if (start < value.size()) flush(value.size());
}

}  // namespace ui::web
