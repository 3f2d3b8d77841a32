#include "platform/net/cookie_store.h"

#include <QNetworkCookieJar>
#include <QUrl>

namespace net {

// QNetworkCookieJar keeps the list of every cookie protected.
struct CookieStore::Jar : QNetworkCookieJar {
  using QNetworkCookieJar::allCookies;
  using QNetworkCookieJar::setAllCookies;
};

CookieStore& CookieStore::shared() {
  // Kept for the whole run, as the managers that hold its jar are.
  static CookieStore* store = new CookieStore;
  return *store;
}

CookieStore::CookieStore() : jar_(std::make_unique<Jar>()) {}
CookieStore::~CookieStore() = default;

QList<QNetworkCookie> CookieStore::allCookies() const {
  return jar_->allCookies();
}

QList<QNetworkCookie> CookieStore::cookiesForUrl(const QUrl& url) const {
  return jar_->cookiesForUrl(url);
}

bool CookieStore::deleteCookie(const QNetworkCookie& cookie) {
  return jar_->deleteCookie(cookie);
}

void CookieStore::deleteAllCookies() {
  jar_->setAllCookies({});
}

QNetworkCookieJar* CookieStore::jar() const {
  return jar_.get();
}

}  // namespace net
