/*
 * Turns an optional server stamp into display text, checking for absence before parsing and for
 * validity before formatting.
 */
#include "app/funds/QVFundsTime.h"

#include "app/core/QVTool.h"

namespace QVFundsTime {

QString localText(const std::optional<QString>& serverStamp) {
  if (!serverStamp) return {};
  const QDateTime date = QVTool::dateWithString(*serverStamp);
  return date.isValid() ? QVTool::stringFormatWithData(date) : QString();
}

}  // namespace QVFundsTime
