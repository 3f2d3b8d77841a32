#pragma once

#include <QString>
#include <QUrl>
#include <array>

namespace ui {
class WebView;
}

// The web pages of the discovery subsystem: documents on the web host (the `webHost` setting
// followed by a fixed path) and the addresses banners and document targets carry.
namespace QVWebDocuments {

// A document of the lists, in row order: its title, its picture (FAQ rows only) and its path
// on the web host.
struct Document {
  const char* title;
  const char* picture;
  const char* path;
};
// The agreement, the disclaimer and the help ("实盘说明").
const std::array<Document, 3>& explainDocuments();
// The three FAQ pages ("常见问题").
const std::array<Document, 3>& faqDocuments();

// The web host's document at `path` ("/live_disclaimer").
QUrl documentUrl(const QString& path);

// Loads `address` in the view when it is an http or https address. Anything else loads nothing
// (the page stays empty, as these pages show no error) and logs one line naming `page` and the
// address's scheme. Answers whether a load started.
bool loadWebAddress(ui::WebView& view, const QUrl& address, const QString& page);

}  // namespace QVWebDocuments
