/*
 * Looks a status up in the caller's table in order, shows the first match and then stops.
 */
#include "app/funds/QVFundsTexts.h"

#include <QString>

#include "app/core/QVHUD.h"

namespace QVFundsTexts {

void showErrorCode(Table table, int status) {
  for (const StatusText& entry : table) {
    if (entry.status == status) {
      QVHUD::showErrorWithStatus(QString::fromUtf16(entry.text));
      return;
    }
  }
}

}  // namespace QVFundsTexts
