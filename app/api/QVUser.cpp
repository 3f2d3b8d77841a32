/*
 * Keeps email_valid in step with email, on direct assignment and after JSON mapping.
 */
#include "app/api/QVUser.h"

#include "platform/json/source.h"

void QVUser::setEmail(std::optional<QString> address) {
  email = std::move(address);
  // With no address the flag becomes true; a present placeholder clears it.
  email_valid = !(email && isPlaceholderEmail(*email));
}

bool QVUser::isPlaceholderEmail(const QString& address) {
  return address.endsWith(QStringLiteral("@example.com"), Qt::CaseSensitive);
}

void QVUser::didMapFromJson(const jsonmap::Source& source) {
  if (source.contains("email")) setEmail(email);
}
