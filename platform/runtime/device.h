#pragma once

#include <QSizeF>
#include <QString>
#include <optional>

namespace rt {

// Facts about the phone the app pretends to run on. The screen is one of the phone profiles
// 320x480, 320x568, 375x667 (the default) and 414x736, chosen by the "screenProfile" setting.
class Device {
 public:
  static Device& current();

  // Points, portrait.
  QSizeF screenSize() const;
  // Pixels per point: 3 on the 414-point-wide profile, else 2.
  double screenScale() const;
  // "10.3" style text.
  QString systemVersion() const;
  // The system version read as a number, as the app compares it: the decimal number the text
  // begins with ("10.3" is 10.3, "9.3.5" is 9.3), 0 when it begins with none.
  double systemVersionNumber() const;
  // "iPhone9,1" style text.
  QString modelIdentifier() const;
  // The name the owner gave the device: this machine's host name.
  QString name() const;

  // A profile text such as "375x667" when it is one of the known profiles.
  static std::optional<QSizeF> parseScreenProfile(const QString& profile);

  // Overrides the screen size (an empty size returns to the setting).
  void setScreenSizeForTesting(QSizeF size);

 private:
  Device() = default;
  QSizeF testingScreenSize_;
};

}  // namespace rt
