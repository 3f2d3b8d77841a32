#pragma once

#include <span>

// The error texts of the funds screens: each screen maps the statuses of its table to its own
// texts, and any other status shows nothing.
namespace QVFundsTexts {

struct StatusText {
  int status;
  const char16_t* text;
};
using Table = std::span<const StatusText>;

// The HUD's error text for `status` from `table`; nothing for a status the table lacks.
void showErrorCode(Table table, int status);

// Creating a deposit (the online payment and the remittance form).
inline constexpr StatusText kCreateDeposit[] = {{400, u"请求有错误"},
                                                {403, u"访问被禁止"},
                                                {404, u"订单地址不存在"},
                                                {422, u"订单验证失败"},
                                                {500, u"服务器错误"}};
// An order's gateway order or its cancel (the online payment and the order detail).
inline constexpr StatusText kOrder[] = {{403, u"服务器暂无响应"},
                                        {404, u"订单不存在"},
                                        {406, u"订单数据无法解析"},
                                        {410, u"该订单已被删除"},
                                        {500, u"服务器错误"}};

}  // namespace QVFundsTexts
