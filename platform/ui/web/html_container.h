#pragma once

#include <litehtml/litehtml.h>

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/graphics/font.h"
#include "platform/graphics/image.h"

class QPainter;

namespace ui::web {

// What litehtml asks of its host, answered with our fonts and QPainter. One CSS pixel is one
// point. Every face a page names draws from the system family (by weight: regular, medium,
// bold), so pages measure like the rest of the app.
//
// Resources are not fetched here: the container answers from what its owner put in
// (`setStyleSheet`, `setImage`) and remembers what it was asked for and lacked.
class HtmlContainer final : public litehtml::document_container {
 public:
  HtmlContainer();
  ~HtmlContainer();

  void setViewportSize(const QSizeF& size) { viewport_ = size; }
  void setBaseUrl(const QUrl& url) { baseUrl_ = url; }
  QUrl baseUrl() const { return baseUrl_; }
  // The address `reference` names, read against the document's base (or `base` when given).
  QUrl resolve(const QString& reference, const QString& base = {}) const;

  void setStyleSheet(const QUrl& url, const QString& text);
  bool hasStyleSheet(const QUrl& url) const;
  // Style sheets the page linked or imported that were not put in.
  const std::set<QUrl>& missingStyleSheets() const { return missingSheets_; }

  void setImage(const QUrl& url, const gfx::Image& image);
  // Images the page uses, in the order first asked for.
  const std::vector<QUrl>& requestedImages() const { return requestedImages_; }

  QString caption() const { return caption_; }
  std::function<void(const QUrl&)> onAnchorClick;

  // The painter that `draw` calls go to while a document draws.
  void beginDrawing(QPainter* painter) { painter_ = painter; }
  void endDrawing();

  // Overridden from litehtml::document_container:
  litehtml::uint_ptr create_font(const char* faceName, int size, int weight,
                                 litehtml::font_style italic, unsigned int decoration,
                                 litehtml::font_metrics* fm) override;
  void delete_font(litehtml::uint_ptr font) override;
  int text_width(const char* text, litehtml::uint_ptr font) override;
  void draw_text(litehtml::uint_ptr hdc, const char* text, litehtml::uint_ptr font,
                 litehtml::web_color color, const litehtml::position& pos) override;
  int pt_to_px(int pt) const override;
  int get_default_font_size() const override;
  const char* get_default_font_name() const override;
  void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
  void load_image(const char* src, const char* baseurl, bool redraw_on_ready) override;
  void get_image_size(const char* src, const char* baseurl, litehtml::size& sz) override;
  void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
  void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                    const litehtml::position& draw_pos, bool root) override;
  void set_caption(const char* caption) override;
  void set_base_url(const char* base_url) override;
  void link(const std::shared_ptr<litehtml::document>& doc,
            const litehtml::element::ptr& el) override;
  void on_anchor_click(const char* url, const litehtml::element::ptr& el) override;
  void set_cursor(const char* cursor) override;
  void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
  void import_css(litehtml::tstring& text, const litehtml::tstring& url,
                  litehtml::tstring& baseurl) override;
  void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius,
                bool valid_x, bool valid_y) override;
  void del_clip() override;
  void get_client_rect(litehtml::position& client) const override;
  std::shared_ptr<litehtml::element> create_element(
      const char* tag_name, const litehtml::string_map& attributes,
      const std::shared_ptr<litehtml::document>& doc) override;
  void get_media_features(litehtml::media_features& media) const override;
  void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;
  void split_text(const char* text, const std::function<void(const char*)>& on_word,
                  const std::function<void(const char*)>& on_space) override;

 private:
  struct FontEntry {
    gfx::Font font;
    bool italic = false;
    unsigned decoration = 0;
    QFont measuring;
  };
  const FontEntry* fontOf(litehtml::uint_ptr handle) const;
  QPainter* painterOf(litehtml::uint_ptr hdc) const;
  void applyClip(QPainter& painter) const;
  gfx::Image imageAt(const QUrl& url) const;

  QSizeF viewport_{375, 667};
  QUrl baseUrl_;
  QString caption_;
  std::map<litehtml::uint_ptr, FontEntry> fonts_;
  litehtml::uint_ptr nextFont_ = 1;
  std::map<QUrl, QString> sheets_;
  std::set<QUrl> missingSheets_;
  std::map<QUrl, gfx::Image> images_;
  std::vector<QUrl> requestedImages_;
  std::vector<QRectF> clips_;
  QPainter* painter_ = nullptr;
};

}  // namespace ui::web
