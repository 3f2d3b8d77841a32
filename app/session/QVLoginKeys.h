#pragma once

#include <QString>

// The keys of the sign-in record, in the user-defaults store unless marked keychain. The API
// token is QVAccessToken's (keychain "QV_Token_Key").
namespace QVLoginKeys {
inline const QString kUserPhone = QStringLiteral("QV_USER_PHONE");
inline const QString kUserEmail = QStringLiteral("QV_USER_EMAIL");
inline const QString kUserID = QStringLiteral("QV_UserID");
inline const QString kUserName = QStringLiteral("QV_UserName");
inline const QString kUserHeadURL = QStringLiteral("QV_UserHead_URL");
inline const QString kMessageSwitch = QStringLiteral("NOTIFICATION_MESSAGESWITCH");
inline const QString kOrderSwitch = QStringLiteral("NOTIFICATION_ORDERSWITCH");
inline const QString kProductSwitch = QStringLiteral("NOTIFICATION_PRODUCTSWITCH");
inline const QString kPassword = QStringLiteral("QV_Password");  // keychain
inline const QString kLoginState = QStringLiteral("QV_LoginState");
inline const QString kRememberMe = QStringLiteral("IsRememberMe");
inline const QString kNotHavePhone = QStringLiteral("QVNotHavePhoneKey");
inline const QString kRealtimeToken = QStringLiteral("SG_Mwdyq_Najxmam");  // keychain
}  // namespace QVLoginKeys
