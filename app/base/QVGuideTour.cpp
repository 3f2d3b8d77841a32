#include "app/base/QVGuideTour.h"

QVGuideTour& QVGuideTour::shared() {
  static QVGuideTour tour;
  return tour;
}
