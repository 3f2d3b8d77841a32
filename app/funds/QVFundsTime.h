#pragma once

#include <QString>
#include <optional>

// A server time stamp as the funds screens show it: "yyyy-MM-dd HH:mm:ss" in the device's zone;
// empty for an absent stamp or one that does not read.
namespace QVFundsTime {

QString localText(const std::optional<QString>& serverStamp);

}  // namespace QVFundsTime
