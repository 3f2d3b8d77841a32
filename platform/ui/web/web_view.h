#pragma once

#include <QString>
#include <QUrl>
#include <memory>

#include "platform/net/types.h"
#include "platform/ui/views/view.h"

namespace ui {

class ScrollView;
class WebView;

enum class WebNavigationType { LinkClicked, Reload, Other };

// What a web view tells the screen that shows it. Every load that starts ends in exactly one
// of didFinish or didFail, unless stopLoading() or a newer load ends it first (then neither
// runs). None of them runs inside the call that started the load.
class WebViewDelegate {
 public:
  virtual ~WebViewDelegate() = default;
  // Asked before the view follows an address (a load by code or a tapped link); false: the
  // view stays as it is and nothing is reported.
  virtual bool webViewShouldStartLoad(WebView& /*view*/, const QUrl& /*url*/,
                                      WebNavigationType /*type*/) {
    return true;
  }
  virtual void webViewDidStartLoad(WebView& /*view*/) {}
  virtual void webViewDidFinishLoad(WebView& /*view*/) {}
  virtual void webViewDidFailLoad(WebView& /*view*/, const net::Error& /*error*/) {}
};

// Shows web pages: HTML and CSS laid out by litehtml and drawn with our fonts, in its own
// scroll view.
//
// - Only http and https addresses are opened, through platform/net with the shared cookie
//   store; any other address (file:, javascript:, tel:, ...) is refused and reported as a
//   failure ("net.request", kInvalidUrl) without starting a load.
// - A page whose answer fails (no connection, an error status, a type that is not HTML or
//   plain text) is reported as failed, never as an empty success; the view keeps showing what
//   it showed before.
// - A load finishes when the page, its style sheets and its images have arrived (style sheets
//   and images that fail are left out, as a browser does).
// - Links open inside the view, after the delegate agreed; a link to a part of the same page
//   scrolls there. Scripts never run.
//
// Main thread only.
class WebView : public View {
 public:
  explicit WebView(const QRectF& frame = {});
  ~WebView() override;

  std::shared_ptr<WebViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<WebViewDelegate> delegate) { delegate_ = std::move(delegate); }

  void loadRequest(const QUrl& url);
  // Shows `html`; relative addresses in it are read against `baseUrl` (may be empty).
  void loadHTMLString(const QString& html, const QUrl& baseUrl = {});
  void stopLoading();
  // Loads the last address again (or shows the last HTML string again).
  void reload();
  bool isLoading() const;

  // The page's title, empty without one.
  QString title() const;
  // The address of the page shown (after redirects), or the base of an HTML string.
  QUrl url() const;
  // The height of the laid-out page in points.
  double contentHeight() const;

  ScrollView& scrollView() const;

  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  struct Page;
  class DocumentView;
  friend class DocumentView;

  void navigate(const QUrl& url, WebNavigationType type);
  void begin();
  void failLater(const net::Error& error);
  void showPage(const QString& html, const QUrl& baseUrl);
  void fetchStyleSheets();
  void fetchImages();
  void layOut();
  void finishIfSettled();
  void finish(std::optional<net::Error> error);
  void followLink(const QUrl& url);

  std::weak_ptr<WebViewDelegate> delegate_;
  std::unique_ptr<Page> page_;
  std::shared_ptr<ScrollView> scrollView_;
  std::shared_ptr<DocumentView> documentView_;
};

}  // namespace ui
