#include "app/core/QVBaseTool.h"

#include "app/core/QVHTTPTool.h"
#include "app/core/QVHUD.h"
#include "app/core/QVModel.h"
#include "app/core/QVSessionBridge.h"
#include "platform/json/mapper.h"
#include "platform/runtime/keychain.h"
#include "platform/runtime/notification_center.h"

namespace {
const QString kTokenKey = QStringLiteral("QV_Token_Key");
}

net::HeaderFields QVBaseTool::authTokenHeaders() {
  net::HeaderFields headers;
  if (auto token = rt::Keychain::shared().password(kTokenKey))
    headers.emplace(QStringLiteral("X-Access-Token"), *token);
  return headers;
}

void QVBaseTool::deal401Code() {
  QVHUD::showErrorWithStatus(QStringLiteral("登录失效"));
  auto& session = QVSessionBridge::shared();
  if (session.isLoginState && session.isLoginState() && session.loginOut) session.loginOut();
  rt::NotificationCenter::defaultCenter().post(QStringLiteral("QV_Unauthorized"),
                                               QVSessionBridge::applicationObject());
}

void QVBaseTool::send(net::Method method, const QString& url, const net::HeaderFields& headers,
                      const net::Params& parameters, const net::FilePart* file, RawSuccess success,
                      Failure failure, Completion completion) {
  const bool endsSignInOn401 = method == net::Method::Put || method == net::Method::Patch;
  QVHTTPTool::Failure onFailure = [endsSignInOn401, failure = std::move(failure),
                                   completion = std::move(completion)](
                                      int status, const net::HeaderFields* headerFields,
                                      net::Body body, const net::Error& error) {
    auto errorModel = jsonmap::mapObject<QVError>(body.get());
    if (endsSignInOn401 && status == 401) {
      deal401Code();
      return;
    }
    if (failure) failure(status, headerFields, std::move(errorModel), error);
    if (completion) completion();
  };
  switch (method) {
    case net::Method::Get:
      QVHTTPTool::GET(url, headers, parameters, std::move(success), std::move(onFailure));
      break;
    case net::Method::Delete:
      QVHTTPTool::DELETE(url, headers, parameters, std::move(success), std::move(onFailure));
      break;
    case net::Method::Patch:
      QVHTTPTool::PATCH(url, headers, parameters, std::move(success), std::move(onFailure));
      break;
    case net::Method::Post:
      if (file)
        QVHTTPTool::POST(url, headers, parameters, file->data, file->name, file->fileName,
                         file->mimeType, std::move(success), std::move(onFailure));
      else
        QVHTTPTool::POST(url, headers, parameters, std::move(success), std::move(onFailure));
      break;
    case net::Method::Put:
      if (file)
        QVHTTPTool::PUT(url, headers, parameters, file->data, file->name, file->fileName,
                        file->mimeType, std::move(success), std::move(onFailure));
      else
        QVHTTPTool::PUT(url, headers, parameters, std::move(success), std::move(onFailure));
      break;
  }
}
