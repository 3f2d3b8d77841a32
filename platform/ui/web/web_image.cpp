#include "platform/ui/web/web_image.h"

#include "platform/ui/controls/image_view.h"

namespace ui {
namespace {

// What the view holds while it waits: releasing it cancels the load.
struct PendingImageLoad {
  std::shared_ptr<net::ImageLoad> load;
  ~PendingImageLoad() {
    if (load) load->cancel();
  }
};

}  // namespace

void setImageWithURL(ImageView& view, const QUrl& url, const gfx::Image& placeholder,
                     net::ImageLoadOptions options, net::ImageCompletion completed) {
  view.setImage(placeholder);
  auto answered = std::make_shared<bool>(false);
  // The view cancels the load when it goes, so the completion never outlives it.
  ImageView* target = &view;
  auto load = net::ImageLoader::shared().load(
      url, options,
      [target, answered, completed = std::move(completed)](
          const gfx::Image& image, const std::optional<net::Error>& error,
          net::ImageCacheType cacheType, const QUrl& address) {
        *answered = true;
        if (error) {
          target->setPendingLoad(nullptr);
        } else {
          target->setImage(image);
        }
        if (completed) completed(image, error, cacheType, address);
      });
  // A copy in the memory cache was shown inside load(): nothing to wait for.
  if (*answered) return;
  auto pending = std::make_shared<PendingImageLoad>();
  pending->load = std::move(load);
  view.setPendingLoad(std::move(pending));
}

void cancelImageLoad(ImageView& view) {
  view.setPendingLoad(nullptr);
}

}  // namespace ui
