/*
 * Hashes text with the SHA family: the public functions only choose the algorithm, and hexDigest
 * does the work in one call.
 */
#include "app/core/NSStringSHA.h"

#include <QCryptographicHash>

namespace NSStringSHA {
namespace {

// Hex digits are plain ASCII, so fromLatin1 loses nothing. Two characters stand for each digest
// byte: 40 for SHA-1, 64 for SHA-256.
QString hexDigest(const QString& text, QCryptographicHash::Algorithm algorithm) {
  return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), algorithm).toHex());
}

}  // namespace

QString sha1(const QString& text) {
  return hexDigest(text, QCryptographicHash::Sha1);
}
QString sha224(const QString& text) {
  return hexDigest(text, QCryptographicHash::Sha224);
}
QString sha256(const QString& text) {
  return hexDigest(text, QCryptographicHash::Sha256);
}
QString sha384(const QString& text) {
  return hexDigest(text, QCryptographicHash::Sha384);
}
QString sha512(const QString& text) {
  return hexDigest(text, QCryptographicHash::Sha512);
}

}  // namespace NSStringSHA
