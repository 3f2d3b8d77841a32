#pragma once

// The error texts of a refused watchlist change (like or unlike) by HTTP status, shown as HUD
// errors: 400 "参数错误", 403 "访问被禁止", 404 "该产品不存在", 422 "验证错误", 500 "服务器错误";
// any other status shows nothing.
namespace QVLikeErrors {

void showErrorCode(int status);

}  // namespace QVLikeErrors
