#pragma once

#include <memory>
#include <vector>

#include "app/api/QVCity.h"
#include "app/api/QVUserCty.h"
#include "app/core/QVModel.h"

namespace jsonmap {
class Source;
}

// One person as every screen that shows a person sees it.
struct QVUser : QVModel {
  std::optional<qint64> id;
  std::optional<QString> name;
  std::optional<QString> avatar_url;
  // Assign through setEmail so that email_valid follows it.
  std::optional<QString> email;
  bool email_valid = false;  // false for a placeholder address
  bool email_status = false;
  std::optional<QString> authentication_token;
  std::optional<QString> level_name;
  std::optional<qint64> exp;  // investment-experience code
  std::optional<QString> exp_name;
  std::optional<QString> sn;
  std::optional<QString> phone;
  std::optional<double> max_profit;
  std::optional<QString> summary;
  bool gender = false;
  std::shared_ptr<QVCity> city;
  std::vector<std::shared_ptr<QVUserCty>> user_cties;
  std::optional<double> month_profit_rate;
  std::optional<double> winning_percentage;
  std::optional<double> month_winning_percentage;
  std::optional<qint64> contest_trade_days;
  std::optional<double> total_profit_rate;
  std::optional<double> contest_profit_rate;
  std::optional<double> contest_winning_percentage;
  std::optional<qint64> trade_count;
  std::optional<qint64> month_trade_count;
  std::optional<qint64> contest_trade_count;
  bool follow = false;
  std::optional<QString> last_order_at;
  bool isSelf = false;
  qint64 type = 0;
  qint64 rank = 0;
  std::optional<bool> order_switch;
  std::optional<bool> message_switch;
  std::optional<bool> product_switch;
  std::optional<double> deposit_bonus;
  std::optional<double> invited_bonus;
  std::optional<qint64> invited_count;
  std::optional<double> all_bonus;
  std::optional<qint64> unread_notifications_counter;
  std::optional<qint64> unread_messages_counter;

  // Stores the address and derives email_valid: an address in the reserved example domain is
  // a placeholder the server made up, not one the user gave.
  void setEmail(std::optional<QString> address);
  static bool isPlaceholderEmail(const QString& address);

  // An "email" key in the body, null included, runs the rule after mapping, so it wins over
  // an "email_valid" sent beside it.
  void didMapFromJson(const jsonmap::Source& source);
};
BOOST_DESCRIBE_STRUCT(QVUser, (QVModel),
                      (id, name, avatar_url, email, email_valid, email_status, authentication_token,
                       level_name, exp, exp_name, sn, phone, max_profit, summary, gender, city,
                       user_cties, month_profit_rate, winning_percentage, month_winning_percentage,
                       contest_trade_days, total_profit_rate, contest_profit_rate,
                       contest_winning_percentage, trade_count, month_trade_count,
                       contest_trade_count, follow, last_order_at, isSelf, type, rank, order_switch,
                       message_switch, product_switch, deposit_bonus, invited_bonus, invited_count,
                       all_bonus, unread_notifications_counter, unread_messages_counter))
