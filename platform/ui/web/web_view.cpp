/*
 * Loads a page, gathers its style sheets and images, and draws the result through litehtml. A load
 * runs from navigate() or loadHTMLString() to showPage(), then through rounds of
 * fetchStyleSheets(), and after the page is swapped in, through fetchImages() to finish(). The
 * page being built is kept apart from the one shown, so the old page stays visible until the new
 * one has its styles. Asynchronous steps carry a weak reference and the generation they began
 * with, and give up when the view is gone or the generation has moved on.
 */
#include "platform/ui/web/web_view.h"

#include <QPainter>
#include <vector>

#include "platform/net/cookie_store.h"
#include "platform/net/downloader.h"
#include "platform/net/image_loader.h"
#include "platform/runtime/dispatch.h"
#include "platform/runtime/log.h"
#include "platform/ui/containers/scroll_view.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/web/html_container.h"
#include "platform/ui/web/page_content.h"
#include "platform/ui/web/user_agent_style.h"

namespace ui {
namespace {

// Style sheets may import others; a page gets this many rounds of fetching them.
constexpr int kStyleSheetRounds = 3;
// 16 MiB, or 16,777,216 bytes. It limits the page's own answer; style sheets are requested with
// default options.
constexpr qint64 kMaxPageBytes = 16LL * 1024 * 1024;

// The master style sheet is parsed once, on first use. The context is never deleted, so it
// outlives every document that was given its address.
litehtml::context& htmlContext() {
  static litehtml::context* context = [] {
    auto* made = new litehtml::context;
    made->load_master_stylesheet(web::userAgentStyleSheet());
    return made;
  }();
  return *context;
}

// The message names just the scheme: "tel:123" gives "(tel)", and an address without a scheme
// gives "(no scheme)".
net::Error refusedAddressError(const QUrl& url) {
  return net::Error{net::kInvalidUrl, QLatin1String(net::kRequestErrorDomain),
                    QStringLiteral("Only http and https addresses are opened (%1)")
                        .arg(url.scheme().isEmpty() ? QStringLiteral("no scheme") : url.scheme())};
}

// A missing header becomes an empty string, which pageContent() reads as HTML.
QString contentTypeOf(const net::HeaderFields& headers) {
  return net::headerValue(headers, QStringLiteral("Content-Type")).value_or(QString());
}

}  // namespace

// A laid-out HTML document with the container that answers for it.
struct RenderedPage {
  // The destructor below suppresses the implicit move operations, so they are spelled out here.
  RenderedPage() = default;
  RenderedPage(RenderedPage&&) = default;
  // The document calls its container as it goes, so it always goes first.
  RenderedPage& operator=(RenderedPage&& other) noexcept {
    // Assigning the container first would destroy the old one while the old document still points
    // to it.
    document.reset();
    container = std::move(other.container);
    document = std::move(other.document);
    return *this;
  }
  ~RenderedPage() { document.reset(); }

  std::unique_ptr<web::HtmlContainer> container;
  litehtml::document::ptr document;

  // The container must be set before this call, as the document keeps a plain pointer to it.
  // Parsing again replaces the document, which is how style sheets added to the container since
  // the last build take effect.
  void build(const QString& html) {
    document = litehtml::document::createFromUTF8(html.toUtf8().constData(), container.get(),
                                                  &htmlContext());
  }
};

// The state of one web view: what to reload, the page in progress, the page on screen and the
// requests still open.
struct WebView::Page {
  net::Downloader downloader{net::CookieStore::shared().jar()};
  int generation = 0;  // of the load under way; callbacks of older loads are dropped
  bool loading = false;

  // What reload() repeats.
  QUrl lastRequest;
  // A value, even an empty string, means the last load was an HTML string; navigate() clears it so
  // that reload() goes back to the address.
  std::optional<QString> lastHtml;
  QUrl lastHtmlBase;

  // The page being built (its style sheets are on their way), then the one shown.
  RenderedPage building;
  // Kept because the same text is parsed again after each round of style sheets.
  QString buildingHtml;
  int sheetRounds = 0;
  RenderedPage shown;
  // The width of the last render. -1 matches no real width and so forces layOut() to render again.
  double renderedWidth = -1;

  std::shared_ptr<net::DownloadTask> pageTask;
  std::vector<std::shared_ptr<net::DownloadTask>> sheetTasks;
  int sheetsPending = 0;
  std::vector<std::shared_ptr<net::ImageLoad>> imageLoads;
  int imagesPending = 0;

  // Empties the handles and the counters together, so a later load starts from zero. It does not
  // change the generation; stopLoading() and finish() do that, which also shuts out callbacks
  // already on their way.
  void cancelTasks() {
    if (pageTask) pageTask->cancel();
    pageTask.reset();
    for (const auto& task : sheetTasks)
      task->cancel();
    sheetTasks.clear();
    sheetsPending = 0;
    for (const auto& load : imageLoads)
      load->cancel();
    imageLoads.clear();
    imagesPending = 0;
  }
};

// Draws the shown page and turns taps on links into navigation.
class WebView::DocumentView : public View {
 public:
  explicit DocumentView(WebView* owner) : owner_(owner) {}

  void draw(QPainter& painter, const QRectF& rect) override {
    RenderedPage& page = owner_->page_->shown;
    if (!page.document) return;
    const QRectF visible = owner_->scrollView_->bounds().intersected(rect);
    const litehtml::position clip(static_cast<int>(visible.x()), static_cast<int>(visible.y()),
                                  static_cast<int>(visible.width()) + 1,
                                  static_cast<int>(visible.height()) + 1);
    page.container->beginDrawing(&painter);
    page.document->draw(reinterpret_cast<litehtml::uint_ptr>(&painter), 0, 0, &clip);
    page.container->endDrawing();
  }

  // Replays the tap as a mouse moving in, pressing, releasing and leaving, since litehtml reports
  // a link click from the release. The redraw areas it returns are not used.
  void tapped(const QPointF& point) {
    RenderedPage& page = owner_->page_->shown;
    if (!page.document) return;
    QUrl clicked;
    page.container->onAnchorClick = [&clicked](const QUrl& url) { clicked = url; };
    const int x = static_cast<int>(point.x());
    const int y = static_cast<int>(point.y());
    litehtml::position::vector redraw;
    page.document->on_mouse_over(x, y, x, y, redraw);
    page.document->on_lbutton_down(x, y, x, y, redraw);
    page.document->on_lbutton_up(x, y, x, y, redraw);
    page.document->on_mouse_leave(redraw);
    // The handler refers to the local variable above, so it must be gone before this method
    // returns.
    page.container->onAnchorClick = nullptr;
    // The page is left only after litehtml has returned.
    if (clicked.isValid()) owner_->followLink(clicked);
  }

 private:
  // A plain pointer, because the web view holds this view; a shared one would keep both alive in a
  // circle.
  WebView* owner_;
};

WebView::WebView(const QRectF& frame) : View(frame), page_(std::make_unique<Page>()) {
  setBackgroundColor(Qt::white);
}

WebView::~WebView() {
  page_->cancelTasks();
}

void WebView::initialize() {
  View::initialize();
  scrollView_ = View::create<ScrollView>(bounds());
  addSubview(scrollView_);
  documentView_ = View::create<DocumentView>(this);
  scrollView_->addSubview(documentView_);
  // The tap point is converted to the document view's own coordinates, which are those of the
  // laid-out page, so hits stay right after scrolling.
  auto tap = std::make_shared<TapGestureRecognizer>([this](GestureRecognizer& recognizer) {
    documentView_->tapped(recognizer.locationInView(documentView_.get()));
  });
  documentView_->addGestureRecognizer(tap);
}

ScrollView& WebView::scrollView() const {
  return *scrollView_;
}

bool WebView::isLoading() const {
  return page_->loading;
}

QString WebView::title() const {
  return page_->shown.container ? page_->shown.container->caption() : QString();
}

// Answers for the page on screen. While another page loads, this and title() still describe the
// old one.
QUrl WebView::url() const {
  return page_->shown.container ? page_->shown.container->baseUrl() : QUrl();
}

double WebView::contentHeight() const {
  return page_->shown.document ? page_->shown.document->height() : 0;
}

void WebView::loadRequest(const QUrl& url) {
  navigate(url, WebNavigationType::Other);
}

// The delegate is asked before anything is touched, so a refusal leaves even a load under way
// running.
void WebView::navigate(const QUrl& url, WebNavigationType type) {
  if (const auto listener = delegate()) {
    if (!listener->webViewShouldStartLoad(*this, url, type)) return;
  }
  stopLoading();
  // Must be read after stopLoading(), which raises it; an earlier value would make the queued
  // block below drop its own load.
  const int generation = page_->generation;
  page_->lastRequest = url;
  page_->lastHtml.reset();
  if (!net::Downloader::isWebAddress(url)) {
    rt::logWarning(QStringLiteral("web view: refused %1").arg(url.toDisplayString()));
    // No load has started here: isLoading() stays false and the delegate hears of the failure
    // without a start.
    failLater(refusedAddressError(url));
    return;
  }
  page_->loading = true;
  std::weak_ptr<View> weak = weak_from_this();
  // Queued so that the delegate is not called from inside loadRequest(). A stop or newer load
  // before the block runs changes the generation, and the request is never sent.
  rt::dispatch::main([weak, generation, url] {
    const auto self = std::static_pointer_cast<WebView>(weak.lock());
    if (!self || self->page_->generation != generation) return;
    self->begin();
    net::DownloadOptions options;
    options.maxBodySize = kMaxPageBytes;
    self->page_->pageTask = self->page_->downloader.get(
        url, options, [weak, generation](const net::DownloadResult& result) {
          const auto view = std::static_pointer_cast<WebView>(weak.lock());
          if (!view || view->page_->generation != generation) return;
          view->page_->pageTask.reset();
          if (!result.succeeded()) {
            view->finish(result.error);
            return;
          }
          web::PageContent content = web::pageContent(result.body, contentTypeOf(result.headers));
          if (content.error) {
            view->finish(content.error);
            return;
          }
          // The address after redirects becomes the base, so relative links resolve against where
          // the page really came from.
          view->showPage(content.html, result.url);
        });
  });
}

// Takes the same deferred route as an address but does not ask webViewShouldStartLoad(), and
// neither does a reload of an HTML string.
void WebView::loadHTMLString(const QString& html, const QUrl& baseUrl) {
  stopLoading();
  const int generation = page_->generation;
  page_->lastRequest = QUrl();
  page_->lastHtml = html;
  page_->lastHtmlBase = baseUrl;
  page_->loading = true;
  std::weak_ptr<View> weak = weak_from_this();
  rt::dispatch::main([weak, generation, html, baseUrl] {
    const auto self = std::static_pointer_cast<WebView>(weak.lock());
    if (!self || self->page_->generation != generation) return;
    self->begin();
    // The delegate has just run inside begin() and may have stopped or replaced this load, so the
    // generation is checked a second time.
    if (self->page_->generation == generation) self->showPage(html, baseUrl);
  });
}

// The page on screen stays and the delegate is told nothing. Raising the generation also drops
// blocks waiting in the main queue, which have no task to cancel.
void WebView::stopLoading() {
  page_->cancelTasks();
  page_->building = RenderedPage();
  page_->loading = false;
  ++page_->generation;
}

// Does nothing when neither an HTML string nor an address has been loaded.
void WebView::reload() {
  if (page_->lastHtml) {
    loadHTMLString(*page_->lastHtml, page_->lastHtmlBase);
  } else if (!page_->lastRequest.isEmpty()) {
    navigate(page_->lastRequest, WebNavigationType::Reload);
  }
}

void WebView::begin() {
  if (const auto listener = delegate()) listener->webViewDidStartLoad(*this);
}

// The generation is taken now, so a load begun before the block runs silences this failure.
void WebView::failLater(const net::Error& error) {
  const int generation = page_->generation;
  std::weak_ptr<View> weak = weak_from_this();
  rt::dispatch::main([weak, generation, error] {
    const auto self = std::static_pointer_cast<WebView>(weak.lock());
    if (!self || self->page_->generation != generation) return;
    if (const auto listener = self->delegate()) listener->webViewDidFailLoad(*self, error);
  });
}

// The base address and viewport are set before parsing because litehtml can ask the container for
// them while it builds the document.
void WebView::showPage(const QString& html, const QUrl& baseUrl) {
  page_->building.container = std::make_unique<web::HtmlContainer>();
  page_->building.container->setBaseUrl(baseUrl);
  page_->building.container->setViewportSize(bounds().size());
  page_->buildingHtml = html;
  page_->sheetRounds = 0;
  page_->building.build(html);
  fetchStyleSheets();
}

// Runs once per round, since a fetched sheet may import further ones. If a.css imports b.css,
// which imports c.css, which imports d.css, the three rounds fetch a, b and c; the page is then
// shown without d.
void WebView::fetchStyleSheets() {
  web::HtmlContainer& container = *page_->building.container;
  std::vector<QUrl> missing;
  for (const QUrl& url : container.missingStyleSheets()) {
    if (net::Downloader::isWebAddress(url)) {
      missing.push_back(url);
    } else {
      container.setStyleSheet(url, QString());  // never fetched: counts as empty
    }
  }
  if (missing.empty() || page_->sheetRounds >= kStyleSheetRounds) {
    // Everything the page's style asks for is here: show it.
    if (page_->sheetRounds > 0 || !container.missingStyleSheets().empty())
      page_->building.build(page_->buildingHtml);
    page_->shown = std::move(page_->building);
    page_->building = RenderedPage();
    // The new document has never been rendered, even if the view's width is unchanged.
    page_->renderedWidth = -1;
    // A new page rests at its top, below the bars its insets leave room for.
    scrollView_->setContentOffset(scrollView_->minimumContentOffset());
    layOut();
    fetchImages();
    return;
  }
  ++page_->sheetRounds;
  const int generation = page_->generation;
  std::weak_ptr<View> weak = weak_from_this();
  // Set in full before the first request, so an early answer cannot look like the last one.
  page_->sheetsPending = static_cast<int>(missing.size());
  for (const QUrl& url : missing) {
    page_->sheetTasks.push_back(
        page_->downloader.get(url, {}, [weak, generation, url](const net::DownloadResult& result) {
          const auto self = std::static_pointer_cast<WebView>(weak.lock());
          if (!self || self->page_->generation != generation) return;
          // Passing text/html makes pageContent() decode the bytes; the type text/css would be
          // rejected as something that cannot be shown.
          const QString text = result.succeeded()
                                   ? web::pageContent(result.body, QStringLiteral("text/html")).html
                                   : QString();
          // A failed sheet is stored as empty text and still counts down, so it cannot hold up the
          // page.
          self->page_->building.container->setStyleSheet(url, text);
          if (--self->page_->sheetsPending > 0) return;
          self->page_->sheetTasks.clear();
          // Only a new parse can reveal what the arrived sheets import; the next call then looks
          // for those.
          self->page_->building.build(self->page_->buildingHtml);
          self->fetchStyleSheets();
        }));
  }
}

void WebView::fetchImages() {
  web::HtmlContainer& container = *page_->shown.container;
  const int generation = page_->generation;
  std::weak_ptr<View> weak = weak_from_this();
  std::vector<QUrl> wanted;
  for (const QUrl& url : container.requestedImages()) {
    if (net::Downloader::isWebAddress(url)) wanted.push_back(url);
  }
  // Counted before any load begins, because the loader can answer inside load() from its memory
  // cache. With three images and the first one cached, two remain and the load is not finished
  // early.
  page_->imagesPending += static_cast<int>(wanted.size());
  for (const QUrl& url : wanted) {
    page_->imageLoads.push_back(net::ImageLoader::shared().load(
        url, 0,
        [weak, generation, url](const gfx::Image& image, const std::optional<net::Error>&,
                                net::ImageCacheType, const QUrl&) {
          const auto self = std::static_pointer_cast<WebView>(weak.lock());
          if (!self || self->page_->generation != generation) return;
          if (!image.isNull()) {
            self->page_->shown.container->setImage(url, image);
            // An arriving image can change the size of its box, so the page is rendered again at
            // the same width.
            self->page_->renderedWidth = -1;
            self->layOut();
          }
          // Failed images count down too; otherwise one broken address would keep the page loading
          // forever.
          --self->page_->imagesPending;
          self->finishIfSettled();
        }));
  }
  // Ends the load of a page with no images to fetch, where no callback would do it.
  finishIfSettled();
}

void WebView::finishIfSettled() {
  if (!page_->loading || page_->imagesPending > 0 || page_->building.document) return;
  // Dropped first, so that cancelTasks() in finish() does not cancel loads that have already
  // answered.
  page_->imageLoads.clear();
  finish(std::nullopt);
}

// The state is settled before the delegate runs: isLoading() is already false, and a load begun
// from the delegate is not disturbed afterwards.
void WebView::finish(std::optional<net::Error> error) {
  page_->loading = false;
  page_->cancelTasks();
  ++page_->generation;
  if (error) {
    rt::logWarning(QStringLiteral("web view: load failed: %1").arg(error->message));
  }
  // The delegate may release the last outside reference to the view, which must survive until this
  // method returns.
  const auto keepAlive = shared_from_this();
  if (const auto listener = delegate()) {
    if (error) {
      listener->webViewDidFailLoad(*this, *error);
    } else {
      listener->webViewDidFinishLoad(*this);
    }
  }
}

void WebView::layoutSubviews() {
  View::layoutSubviews();
  scrollView_->setFrame(bounds());
  layOut();
}

// Rendering is skipped while the width is zero or unchanged, but frames and content size are
// always updated. A page 300 points high in a view of 700 gets a document view of 700 and a
// content size of 300.
void WebView::layOut() {
  const double width = bounds().width();
  RenderedPage& page = page_->shown;
  if (page.document && width > 0 && width != page_->renderedWidth) {
    page.container->setViewportSize(bounds().size());
    page.document->render(static_cast<int>(width));
    page_->renderedWidth = width;
  }
  const double height = contentHeight();
  documentView_->setFrame(QRectF(0, 0, width, std::max(height, bounds().height())));
  scrollView_->setContentSize(QSizeF(width, height));
  documentView_->setNeedsDisplay();
}

// A link that differs from the shown address only by its fragment scrolls without asking the
// delegate. While "/a" is shown, "/a#x" looks for an element with id x, then for an anchor named
// x; if neither exists the view stays where it is.
void WebView::followLink(const QUrl& url) {
  const QUrl shown = this->url();
  if (url.hasFragment() &&
      url.adjusted(QUrl::RemoveFragment) == shown.adjusted(QUrl::RemoveFragment)) {
    RenderedPage& page = page_->shown;
    const QString id = url.fragment();
    if (page.document && !id.isEmpty()) {
      litehtml::element::ptr target;
      for (const QString& selector :
           {QStringLiteral("[id=\"%1\"]"), QStringLiteral("a[name=\"%1\"]")}) {
        target = page.document->root()->select_one(selector.arg(id).toStdString());
        if (target) break;
      }
      if (target) scrollView_->setContentOffset(QPointF(0, target->get_placement().y));
    }
    return;
  }
  navigate(url, WebNavigationType::LinkClicked);
}

}  // namespace ui
