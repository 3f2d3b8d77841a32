#pragma once

#include "app/core/QVBaseTool.h"

struct QVBanners;

// The discovery page's banners.
class QVBannerTool : public QVBaseTool {
 public:
  // GET "/api/v2/banners" with no parameters and without the token header.
  static void bannersWithSuccess(Success<QVBanners> success, Failure failure,
                                 Completion completion);
};
