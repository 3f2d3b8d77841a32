#pragma once

#include <QString>
#include <memory>

#include "app/core/QVNotification.h"

struct QVCity;
struct QVProvince;

// The area picker's notifications, posted and observed only inside it (any sender): the title
// bar and the table delegation never call each other.
namespace QVEditAreaNotes {

// A province row was tapped, before the marks change; object the delegation.
inline constexpr QVNotification<std::shared_ptr<QVProvince>> DidCheckProvince{u"QVDidCheckProvince",
                                                                              u"province"};
// A city row was tapped, after the marks changed; object the delegation.
inline constexpr QVNotification<std::shared_ptr<QVCity>> DidCheckCity{u"QVDidCheckCity", u"city"};
// The pages came to rest: kLeft on the province page, kRight on the city page; object the
// delegation.
inline constexpr QVNotification<QString> DidEndScroll{u"QVDidEndScroll", u"direction"};
// A tab of the title bar was tapped: kLeft for the province page, kRight for the city page;
// object the title bar.
inline constexpr QVNotification<QString> ButtonDidClick{u"QVButtonDidClick", u"direction"};

inline const QString kLeft = QStringLiteral("left");
inline const QString kRight = QStringLiteral("right");

}  // namespace QVEditAreaNotes
