/*
 * Drives ImageView and ImageLoader against a broker server that each test owns, with PNG answers
 * of one plain colour, so a single pixel tells which picture a view holds. The view tests go
 * through ui::setImageWithURL and the shared loader, whose caches outlive a test and are therefore
 * cleared by the fixture; the last test builds its own loader on a scratch folder. Completions
 * arrive while rt::runUntil turns the event loop, except for a memory hit, which completes inside
 * the call. To show that something did not happen, a test waits for another load of the same
 * address and then looks at the first one.
 */
#include "platform/ui/web/web_image.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/net/image_loader.h"
#include "platform/runtime/event_loop.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/views/view.h"
#include "tests/platform/ui_web/web_test_support.h"
#include "tests/support/test_env.h"

namespace {

using net::ImageCacheType;
using net::ImageLoader;
using ui::ImageView;
using ui::View;
using webtest::at;
using webtest::pngAnswer;
using webtest::requestsFor;

// A null image gives an invalid QColor, which equals none of the colours the tests expect, so a
// missing picture fails the comparison instead of reading a pixel that is not there.
QColor colorOf(const gfx::Image& image) {
  return image.isNull() ? QColor() : image.bitmap().pixelColor(0, 0);
}

// Gray is used by none of the scripted pictures, so a gray view has had no loaded image put in it.
gfx::Image placeholder() {
  QImage bitmap(4, 4, QImage::Format_ARGB32);
  bitmap.fill(Qt::gray);
  return gfx::Image(bitmap);
}

// `done` is kept apart from `error` because a failure completes too; without it a timeout would
// look like a success with no picture.
struct Outcome {
  bool done = false;
  gfx::Image image;
  std::optional<net::Error> error;
  ImageCacheType cacheType = ImageCacheType::None;
};

// The server is a member, so it is already running when the constructor body clears the shared
// loader, and its request counts start from zero for each test.
class WebImageTest : public ::testing::Test {
 protected:
  WebImageTest() {
    ImageLoader::shared().clearMemory();
    ImageLoader::shared().clearDisk();
  }

  // Loads `url` into `view` and waits for the completion.
  Outcome loadAndWait(ImageView& view, const QUrl& url, net::ImageLoadOptions options = 0) {
    // Shared with the callback by value: if the wait below times out, the callback may still run
    // after this function has returned, and it then writes to memory that still exists.
    auto outcome = std::make_shared<Outcome>();
    ui::setImageWithURL(view, url, placeholder(), options,
                        [outcome](const gfx::Image& image, const std::optional<net::Error>& error,
                                  ImageCacheType type, const QUrl&) {
                          *outcome = {true, image, error, type};
                        });
    // An EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a value.
    // After a timeout the caller gets an Outcome with `done` false.
    EXPECT_TRUE(rt::runUntil([&] { return outcome->done; }, 20)) << "no answer";
    return *outcome;
  }

  broker::Server server;
};

TEST_F(WebImageTest, ThePlaceholderShowsUntilTheImageArrivesThenBothCachesServeIt) {
  server.script("GET", "/avatar.png", pngAnswer(Qt::red));
  const QUrl url = at(server, "/avatar.png");
  auto view = View::create<ImageView>(QRectF(0, 0, 40, 40));

  bool done = false;
  ui::setImageWithURL(*view, url, placeholder(), 0, [&](auto&&...) { done = true; });
  // The event loop has not run since the call, so the answer cannot have been delivered yet.
  EXPECT_EQ(colorOf(view->image()), QColor(Qt::gray)) << "placeholder at once";
  EXPECT_TRUE(view->hasPendingLoad());
  ASSERT_TRUE(rt::runUntil([&] { return done; }, 20));
  EXPECT_EQ(colorOf(view->image()), QColor(Qt::red));
  EXPECT_FALSE(view->hasPendingLoad());

  // From memory: at once, inside the call, without the placeholder.
  auto second = View::create<ImageView>();
  // Stays empty unless the callback runs during the call: no loop is run before the check, so an
  // asynchronous completion would fail it.
  std::optional<ImageCacheType> type;
  ui::setImageWithURL(
      *second, url, placeholder(), 0,
      [&](const gfx::Image&, const auto&, ImageCacheType t, const QUrl&) { type = t; });
  EXPECT_EQ(type, ImageCacheType::Memory);
  EXPECT_EQ(colorOf(second->image()), QColor(Qt::red));

  // From the disk cache once memory is gone; the server is asked only once in all.
  ImageLoader::shared().clearMemory();
  auto third = View::create<ImageView>();
  const Outcome fromDisk = loadAndWait(*third, url);
  EXPECT_EQ(fromDisk.cacheType, ImageCacheType::Disk);
  EXPECT_EQ(colorOf(third->image()), QColor(Qt::red));
  EXPECT_FALSE(ImageLoader::shared().diskCachedImage(url).isNull());
  EXPECT_EQ(requestsFor(server, "/avatar.png"), 1);

  // Refreshing asks the server again and caches the new picture.
  server.script("GET", "/avatar.png", pngAnswer(Qt::blue));
  // Both caches hold the red picture at this point, so a blue result with cache type None must
  // have come from the server.
  const Outcome refreshed = loadAndWait(*third, url, net::kImageRefreshCached);
  EXPECT_EQ(refreshed.cacheType, ImageCacheType::None);
  EXPECT_EQ(colorOf(third->image()), QColor(Qt::blue));
  EXPECT_EQ(colorOf(ImageLoader::shared().diskCachedImage(url)), QColor(Qt::blue));
  EXPECT_EQ(requestsFor(server, "/avatar.png"), 2);
}

TEST_F(WebImageTest, AFailureKeepsThePlaceholderAndIsRememberedUntilARetryIsAskedFor) {
  server.script("GET", "/missing.png", broker::Answer::error(404, "not found"));
  server.script("GET", "/text.png", broker::Answer::raw(200, "not a picture", "image/png"));
  auto view = View::create<ImageView>();

  // Two ways to fail: a bad status, and a 200 announced as image/png whose bytes do not decode, so
  // the content type alone is not believed.
  const struct {
    const char* path;
    int code;
  } cases[] = {{"/missing.png", net::kBadStatus}, {"/text.png", net::kNotAnImage}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const QUrl url = at(server, c.path);
    const Outcome failed = loadAndWait(*view, url);
    ASSERT_TRUE(failed.error);
    EXPECT_EQ(failed.error->code, c.code);
    EXPECT_TRUE(failed.image.isNull());
    EXPECT_EQ(colorOf(view->image()), QColor(Qt::gray)) << "placeholder kept";
    EXPECT_TRUE(ImageLoader::shared().hasFailed(url));

    // Asked again without a retry: fails at once, nothing is sent.
    const Outcome again = loadAndWait(*view, url);
    ASSERT_TRUE(again.error);
    EXPECT_EQ(again.error->code, net::kImageFailedBefore);
    // Still one request after two loads: the second was answered from the failure mark with its
    // own code, not with the first error repeated.
    EXPECT_EQ(requestsFor(server, c.path), 1);
  }

  // With the retry option the address is asked again, and a success clears the mark.
  server.script("GET", "/missing.png", pngAnswer(Qt::green));
  const Outcome retried = loadAndWait(*view, at(server, "/missing.png"), net::kImageRetryFailed);
  EXPECT_FALSE(retried.error);
  EXPECT_EQ(colorOf(view->image()), QColor(Qt::green));
  EXPECT_FALSE(ImageLoader::shared().hasFailed(at(server, "/missing.png")));
}

TEST_F(WebImageTest, UnusableAddressesFailWithoutARequest) {
  auto view = View::create<ImageView>();
  // An empty address, two schemes the loader does not fetch, and a relative name with no scheme or
  // host. All four still complete through the callback, so a caller is never left waiting.
  for (const QString& address : {QString(), QStringLiteral("ftp://127.0.0.1/a.png"),
                                 QStringLiteral("file:///etc/passwd"), QStringLiteral("avatar")}) {
    SCOPED_TRACE(address.toStdString());
    const Outcome outcome = loadAndWait(*view, QUrl(address));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->code, net::kInvalidUrl);
    EXPECT_EQ(colorOf(view->image()), QColor(Qt::gray));
  }
  EXPECT_EQ(server.receivedCount(), 0u);
}

TEST_F(WebImageTest, AViewGivenAnotherAddressNeverShowsTheEarlierImage) {
  server.script("GET", "/slow.png", pngAnswer(Qt::red).after(0.3));
  server.script("GET", "/fast.png", pngAnswer(Qt::blue));
  auto cell = View::create<ImageView>();

  bool slowCompleted = false;
  // The answer is held back 0.3 s, so this load is still pending when the next call gives the same
  // cell another address.
  ui::setImageWithURL(*cell, at(server, "/slow.png"), placeholder(), 0,
                      [&](auto&&...) { slowCompleted = true; });
  const Outcome fast = loadAndWait(*cell, at(server, "/fast.png"));
  EXPECT_FALSE(fast.error);
  EXPECT_EQ(colorOf(cell->image()), QColor(Qt::blue));

  // Another view still waiting for the slow address gets it; the reused cell does not.
  auto other = View::create<ImageView>();
  loadAndWait(*other, at(server, "/slow.png"));
  EXPECT_EQ(colorOf(other->image()), QColor(Qt::red));
  // Lets any callback still queued for the cell run before checking that it kept its blue picture.
  rt::runUntilIdle();
  EXPECT_EQ(colorOf(cell->image()), QColor(Qt::blue));
  EXPECT_FALSE(slowCompleted);
  EXPECT_EQ(requestsFor(server, "/slow.png"), 1) << "both waited for one download";

  // An image set directly also ends the wait.
  ImageLoader::shared().clearMemory();
  // With either cache filled, the slow address could be served without a download, and there would
  // be no wait for setImage to end.
  ImageLoader::shared().clearDisk();
  ui::setImageWithURL(*cell, at(server, "/slow.png"), placeholder());
  cell->setImage(gfx::Image());
  EXPECT_FALSE(cell->hasPendingLoad());
  // Its return means the slow answer has come in, so a write to `cell` from the abandoned load
  // would be visible below.
  loadAndWait(*other, at(server, "/slow.png"));
  EXPECT_TRUE(cell->image().isNull());
}

TEST_F(WebImageTest, ALoadEndsWithItsView) {
  server.script("GET", "/late.png", pngAnswer(Qt::red).after(0.2));
  bool completed = false;
  {
    // The only owner in this test; leaving the block releases the view while the answer is still
    // 0.2 s away.
    auto view = View::create<ImageView>();
    ui::setImageWithURL(*view, at(server, "/late.png"), placeholder(), 0,
                        [&](auto&&...) { completed = true; });
  }
  auto other = View::create<ImageView>();
  // Waiting on the same address in a living view shows that the picture did arrive, so `completed`
  // staying false is not merely a matter of time.
  loadAndWait(*other, at(server, "/late.png"));
  EXPECT_EQ(colorOf(other->image()), QColor(Qt::red));
  EXPECT_FALSE(completed);
}

TEST(ImageLoaderTest, DownloadsByAddressAndReadsTheScaleFromTheFileName) {
  broker::Server server;
  server.script("GET", "/icon@2x.png", pngAnswer(Qt::red, QSize(20, 10)));
  testenv::ScratchDir folder;
  ImageLoader loader(folder.path());
  std::optional<gfx::Image> image;
  // The returned handle is dropped here and the image still arrives, so a load does not depend on
  // its caller keeping the handle; cancelling takes an explicit cancel().
  loader.load(at(server, "/icon@2x.png"), net::kImageLowPriority,
              [&](const gfx::Image& loaded, const auto&, auto, const QUrl&) { image = loaded; });
  ASSERT_TRUE(rt::runUntil([&] { return image.has_value(); }, 20));
  EXPECT_EQ(image->scale(), 2);
  // The "@2x" in the name makes the scale 2, and the size is counted in points: 20 × 10 pixels / 2
  // = 10 × 5.
  EXPECT_EQ(image->size(), QSizeF(10, 5));

  // A cancelled load never completes.
  bool called = false;
  server.script("GET", "/cancelled.png", pngAnswer(Qt::red).after(0.2));
  auto load = loader.load(at(server, "/cancelled.png"), 0, [&](auto&&...) { called = true; });
  load->cancel();
  bool later = false;
  // A second load of the cancelled address acts as the timer: once it completes, the first would
  // have had its chance to call back. It also shows that cancelling one load does not stop a later
  // one.
  loader.load(at(server, "/cancelled.png"), 0, [&](auto&&...) { later = true; });
  ASSERT_TRUE(rt::runUntil([&] { return later; }, 20));
  EXPECT_FALSE(called);
}

}  // namespace
