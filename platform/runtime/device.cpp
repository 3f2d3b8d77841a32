/*
 * Answers questions about the simulated phone, mostly from the settings, which are consulted on
 * each call. The screen size comes from a profile text that must match a table of known sizes,
 * with a fixed default otherwise; a size set for testing goes before both. The scale follows from
 * that size, so the override changes it as well.
 */
#include "platform/runtime/device.h"

#include <QRegularExpression>
#include <QStringList>
#include <QSysInfo>
#include <array>

#include "platform/runtime/settings.h"

namespace rt {
namespace {

constexpr QSizeF kDefaultScreen(375, 667);
constexpr std::array<QSizeF, 4> kProfiles{QSizeF(320, 480), QSizeF(320, 568), QSizeF(375, 667),
                                          QSizeF(414, 736)};

}  // namespace

Device& Device::current() {
  static Device device;
  return device;
}

// Blanks around the numbers are allowed, so " 375 x 667 " matches, but "667x375" does not, as
// width comes first.
std::optional<QSizeF> Device::parseScreenProfile(const QString& profile) {
  const QStringList parts = profile.trimmed().split(u'x');
  if (parts.size() != 2) return std::nullopt;
  bool widthOk = false;
  bool heightOk = false;
  const QSizeF size(parts[0].trimmed().toInt(&widthOk), parts[1].trimmed().toInt(&heightOk));
  if (!widthOk || !heightOk) return std::nullopt;
  for (const QSizeF& known : kProfiles)
    if (known == size) return size;
  return std::nullopt;
}

QSizeF Device::screenSize() const {
  // QSizeF counts as empty when either side is zero or less, so an override of 0x568 is ignored.
  if (!testingScreenSize_.isEmpty()) return testingScreenSize_;
  // Asked for on every layout and drawing: the profile is read again only when it changed.
  thread_local QString readProfile;
  thread_local QSizeF readSize;
  const QString& profile = settings().screenProfile;
  // The size test forces a parse on a thread's first call, when readProfile has not been filled
  // yet.
  if (readSize.isEmpty() || profile != readProfile) {
    readSize = parseScreenProfile(profile).value_or(kDefaultScreen);
    readProfile = profile;
  }
  return readSize;
}

double Device::screenScale() const {
  return screenSize().width() >= 414 ? 3.0 : 2.0;
}

QString Device::systemVersion() const {
  return settings().systemVersion;
}

double Device::systemVersionNumber() const {
  static const QRegularExpression leadingNumber(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
  const QRegularExpressionMatch match = leadingNumber.match(systemVersion());
  return match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0;
}

QString Device::name() const {
  return QSysInfo::machineHostName();
}

QString Device::modelIdentifier() const {
  return settings().modelIdentifier;
}

void Device::setScreenSizeForTesting(QSizeF size) {
  testingScreenSize_ = size;
}

}  // namespace rt
