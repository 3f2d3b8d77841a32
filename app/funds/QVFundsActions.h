#pragma once

#include <QString>

// What the funds screens' copy buttons and QR pictures do.
namespace QVFundsActions {

// Puts `text` on the general pasteboard as plain text and shows "复制成功".
void copyText(const QString& text);
// Writes the receiving QR picture (QVFundsSettings::remittanceQRImage) to the photo album and
// shows `saved` or, when the album refuses it, `failed`.
void saveQRImage(const QString& saved, const QString& failed);

}  // namespace QVFundsActions
