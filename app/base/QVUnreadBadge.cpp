#include "app/base/QVUnreadBadge.h"

QVUnreadBadge QVUnreadBadge::forCount(qint64 count) {
  if (count <= 0) return {};
  if (count < 10) return {Size::Small, QString::number(count)};
  if (count < 100) return {Size::Wide, QString::number(count)};
  return {Size::Wide, QStringLiteral("\u00B7\u00B7\u00B7")};
}

QString QVUnreadBadge::image(const QString& small, const QString& wide) const {
  switch (size) {
    case Size::Small:
      return small;
    case Size::Wide:
      return wide;
    case Size::None:
      break;
  }
  return {};
}
