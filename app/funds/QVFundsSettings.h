#pragma once

#include <QString>

namespace gfx {
class Image;
}
namespace rt {
struct RemittanceAccount;
}

// The settings every funds screen shows the same way: the service hot line and the receiving
// accounts of a remittance.
namespace QVFundsSettings {

// The hot line as shown.
QString hotLine();
// Opens "tel:" + the hot line's digits.
void dialHotLine();

const rt::RemittanceAccount& remittance();
// The receiving QR code: the picture file of the setting remittance.qrImage when it reads as
// one, else the app's own drawing "rec_pto_qr-code".
gfx::Image remittanceQRImage();

}  // namespace QVFundsSettings
