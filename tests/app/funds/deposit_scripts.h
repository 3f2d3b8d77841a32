/*
 * Builds the JSON answers that the funds tests hand to the scripted server: deposit options, a
 * created deposit and a payment gateway order. The functions keep no state and return a fresh
 * value on each call. createdDeposit() wraps a depositRecord(), and depositOptions() takes its
 * channels from paymentTypes(), whose numbers are the ones depositRecord() turns into names.
 */
#pragma once

#include <boost/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "tools/broker/answer.h"

// Answers of the funds routes as the tests script them.
namespace fundstest {

// A request's query or form fields, in the order sent.
using Fields = std::vector<std::pair<std::string, std::string>>;

// Each entry is a title and its number. depositRecord() repeats these pairs, so a change here has
// to be made there too.
inline boost::json::array paymentTypes() {
  return {boost::json::array{"支付宝", 0}, boost::json::array{"银行卡", 1},
          boost::json::array{"微信支付", 2}, boost::json::array{"银联在线", 3}};
}

// Deposit options: a verified name unless `name` is empty.
inline broker::Answer depositOptions(double rate = 6.5, double limit = 1000,
                                     const std::string& name = "张三") {
  boost::json::object options{
      {"usd_rate", rate}, {"deposit_limit", limit}, {"payment_types", paymentTypes()}};
  // With an empty name the key is left out altogether, not sent as an empty string; this is how a
  // test gets an unverified user.
  if (!name.empty()) options["name"] = name;
  return broker::Answer::json(200, options);
}

inline boost::json::object depositRecord(long long id, int type, int status = 1, double yuan = 1000,
                                         double dollars = 153.84) {
  return {{"id", id},
          {"rmb_amount", yuan},
          {"amount", dollars},
          {"usd_rate", 6.5},
          {"payment_type", type},
          {"status", status},
          {"payment_type_name", type == 0   ? "支付宝"
                                : type == 1 ? "银行卡"
                                : type == 2 ? "微信支付"
                                            : "银联在线"},
          {"status_name", status == 1   ? "待支付"
                          : status == 5 ? "进行中"
                                        : "成功"},
          {"account_number", "20481024"},
          {"created_at", "2024-01-15T10:00:00+0000"},
          {"bonus", 76.92},
          {"timeout", false}};
}

// Leaves the status at its default of 1, so the new deposit reads 待支付.
inline broker::Answer createdDeposit(long long id, int type) {
  return broker::Answer::json(201, boost::json::object{{"deposit", depositRecord(id, type)}});
}

// Only the order number and the signature vary. The signature is passed on as given and not
// computed from the fields, and the amount stays "1000" whatever deposit the test created.
inline broker::Answer gatewayOrder(const std::string& orderNumber, const std::string& sign) {
  return broker::Answer::json(
      200,
      boost::json::object{{"options", boost::json::object{{"merchant_code", "1111110166"},
                                                          {"interface_version", "V3.0"},
                                                          {"sign_type", "HMAC-SHA256"},
                                                          {"notify_url", "http://n.test/n"},
                                                          {"order_no", orderNumber},
                                                          {"order_time", "2024-01-15 10:00:00"},
                                                          {"order_amount", "1000"},
                                                          {"product_name", "账户充值"},
                                                          {"product_code", "deposit"},
                                                          {"product_num", "1"},
                                                          {"product_desc", "充值"},
                                                          {"extra_return_param", "42"},
                                                          {"sign", sign},
                                                          {"redo_flag", "1"}}}});
}

}  // namespace fundstest
