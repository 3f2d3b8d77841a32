#include "app/shell/QVVersionNumber.h"

#include <limits>

qint64 versionNumber(const QString& version) {
  QString text = version;
  text.remove(u'.');
  qsizetype at = 0;
  while (at < text.size() && text[at].isSpace())
    ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) negative = text[at++] == u'-';

  // Accumulated as a magnitude up to the largest one the sign allows, and held there.
  const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                 : quint64(std::numeric_limits<qint64>::max());
  quint64 magnitude = 0;
  for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) {
    const quint64 digit = text[at].unicode() - u'0';
    magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
  }
  if (!negative) return qint64(magnitude);
  return magnitude == limit ? std::numeric_limits<qint64>::min() : -qint64(magnitude);
}

bool isNewerVersion(const QString& latest, const QString& current) {
  return versionNumber(latest) > versionNumber(current);
}
