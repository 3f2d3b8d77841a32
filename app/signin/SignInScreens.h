#pragma once

#include <QString>

// The names by which the shell and the other screens open the sign-in screens, and the
// user-defaults flags these screens set for the shell.
namespace SignInScreens {

// Storyboards and interface files (QVStoryboardRegistry).
inline const QString kRegisterStoryboard = QStringLiteral("QVRegister");
inline const QString kValidationStoryboard = QStringLiteral("QVValidation");
inline const QString kThirdLoginViewFile = QStringLiteral("QVThirdLoginView");

// User-defaults flags. "LoginHomeState": the login home is the root at the next launch while
// nobody is signed in. "NewGuideState": the guided tour runs.
inline const QString kLoginHomeState = QStringLiteral("LoginHomeState");
inline const QString kNewGuideState = QStringLiteral("NewGuideState");

// Registers the storyboards, the interface file and the screens the shell opens by class name
// (QVScreens; the modal login takes the values' loginBlock). The program calls it once at start,
// tests before they open a screen; later calls register again only what is missing.
void registerAll();

}  // namespace SignInScreens
