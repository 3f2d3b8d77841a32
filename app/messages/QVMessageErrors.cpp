/*
 * Turns a failed request's status into an error HUD: each public function hands its own table of
 * texts to one shared lookup, which shows the matching text and reports whether it found one. Only
 * the send variant passes that answer on to its caller.
 */
#include "app/messages/QVMessageErrors.h"

#include <QString>
#include <initializer_list>
#include <utility>

#include "app/core/QVHUD.h"

namespace QVMessageErrors {
namespace {

using Table = std::initializer_list<std::pair<int, const char*>>;

// The first entry with the status wins and ends the search: with the delete table 404 shows its
// text and gives true, while 410 shows nothing and gives false.
bool show(Table table, int status) {
  for (const auto& [listed, text] : table) {
    if (listed != status) continue;
    QVHUD::showErrorWithStatus(QString::fromUtf8(text));
    return true;
  }
  return false;
}

}  // namespace

void showNoticeErrorCode(int status) {
  show({{403, "访问被禁止"},
        {404, "系统通知不存在"},
        {406, "数据格式错误"},
        {410, "系统通知已被删除"},
        {500, "服务器错误"}},
       status);
}

void showConversationsErrorCode(int status) {
  show({{403, "访问被禁止"},
        {404, "站内信不存在"},
        {406, "格式无法解析"},
        {410, "站内信已被删除"},
        {500, "服务器错误"}},
       status);
}

void showDeleteErrorCode(int status) {
  show({{403, "访问被禁止"}, {404, "该站内信不存在"}, {500, "服务器错误"}}, status);
}

void showConversationErrorCode(int status) {
  show({{403, "访问被禁止"},
        {404, "会话列表不存在"},
        {406, "数据格式不正确"},
        {410, "会话列表已被删除"},
        {500, "服务器错误"}},
       status);
}

bool showSendErrorCode(int status) {
  return show({{400, "参数错误"},
               {403, "访问被禁止"},
               {404, "站内信不存在"},
               {422, "验证错误"},
               {500, "服务器错误"}},
              status);
}

}  // namespace QVMessageErrors
