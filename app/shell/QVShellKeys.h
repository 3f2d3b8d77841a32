#pragma once

#include <QString>

// The user-defaults keys the shell reads and writes (booleans unless said).
namespace QVShellKeys {

// Text: the app version that last showed the first-run pages.
inline const QString kShortVersion = QStringLiteral("CFBundleShortVersionString");
// The login home may be the root at launch while nobody is signed in.
inline const QString kLoginHomeState = QStringLiteral("LoginHomeState");
// The guided tour runs.
inline const QString kNewGuideState = QStringLiteral("NewGuideState");
// The user answered the optional update alert; it is never shown again.
inline const QString kIsNewVersion = QStringLiteral("isnewversion");

}  // namespace QVShellKeys
