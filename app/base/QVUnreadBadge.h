#pragma once

#include <QString>
#include <QtGlobal>

// How an unread count is drawn on a badge, the same way by the bell and by the message
// centre's rows: nothing for 0 (or less), the number on the small badge for 1 to 9, the number
// on the wide badge for 10 to 99, and "···" (three U+00B7) on the wide badge from 100. Each
// draws the two badges with images of its own.
struct QVUnreadBadge {
  enum class Size { None, Small, Wide };

  static QVUnreadBadge forCount(qint64 count);

  bool shown() const { return size != Size::None; }
  // The image for the badge's size: `small`, `wide`, or the empty name when none is shown.
  QString image(const QString& small, const QString& wide) const;

  Size size = Size::None;
  QString text;
};
