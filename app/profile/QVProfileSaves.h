#pragma once

#include <QString>
#include <memory>

#include "app/core/QVBaseTool.h"

struct QVError;
struct QVUserModel;

// What the profile's saving screens share (the edit-profile screen, the signature and varieties
// editors).
namespace QVProfileSaves {

// The profile-save type codes of QVUserTool::userUpdateInforWithType.
enum Type : qint64 { kSummary = 1, kGender = 2, kCity = 3, kVarieties = 4, kExperience = 5 };

// What a failed save or upload shows: the answer's "error" text, "亲,您的网络不给力哦" when no
// answer came, else "服务器错误".
QString failureText(int status, const std::shared_ptr<QVError>& error);
// The failure block that shows failureText as the HUD's error.
QVBaseTool::Failure showFailure();

// A save went through: the HUD comes down and "QVUserInforEditNote" carries the returned record
// from `sender`, so every screen showing the profile rebuilds from it.
void announce(const void* sender, const std::shared_ptr<QVUserModel>& result);

}  // namespace QVProfileSaves
