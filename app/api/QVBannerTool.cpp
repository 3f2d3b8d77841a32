/*
 * Fetches the banners with a plain GET; the first empty braces are the headers, the second the
 * parameters.
 */
#include "app/api/QVBannerTool.h"

#include "app/api/QVBanner.h"
#include "app/core/QVBaseTool+Requests.h"

void QVBannerTool::bannersWithSuccess(Success<QVBanners> success, Failure failure,
                                      Completion completion) {
  GET<QVBanners>(QStringLiteral("/api/v2/banners"), {}, {}, std::move(success), std::move(failure),
                 std::move(completion));
}
