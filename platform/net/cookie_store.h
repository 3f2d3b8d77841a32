#pragma once

#include <QList>
#include <QNetworkCookie>
#include <memory>

class QNetworkCookieJar;
class QUrl;

namespace net {

// The app's shared cookie store: cookies that web pages set, kept in memory for the run and
// sent back to the pages that may read them. The JSON API never uses it (its requests carry no
// cookies). Main thread only.
class CookieStore {
 public:
  static CookieStore& shared();

  CookieStore();
  ~CookieStore();
  CookieStore(const CookieStore&) = delete;
  CookieStore& operator=(const CookieStore&) = delete;

  QList<QNetworkCookie> allCookies() const;
  // The cookies a request to `url` would carry.
  QList<QNetworkCookie> cookiesForUrl(const QUrl& url) const;
  bool deleteCookie(const QNetworkCookie& cookie);
  // Deletes every cookie, whatever page set it.
  void deleteAllCookies();

  // The jar that network managers share (never owned by them).
  QNetworkCookieJar* jar() const;

 private:
  struct Jar;
  std::unique_ptr<Jar> jar_;
};

}  // namespace net
