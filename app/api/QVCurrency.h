/*
 * Holds one exchange rate for each currency code as an optional number, so a missing rate stays
 * distinct from zero.
 */
#pragma once

#include "app/core/QVModel.h"

// Exchange rates by currency code.
struct QVCurrency : QVModel {
  std::optional<double> CNY;
  std::optional<double> HKD;
  std::optional<double> GBP;
  std::optional<double> JPY;
  std::optional<double> SGD;
  std::optional<double> AUD;
  std::optional<double> EUR;
  std::optional<double> SEK;
  std::optional<double> CHF;
  std::optional<double> HUF;
  std::optional<double> NOK;
  std::optional<double> MXN;
  std::optional<double> ZAR;
  std::optional<double> CAD;
  std::optional<double> USD;
};
// A new currency needs its field and an entry here, as the description lists members by hand.
BOOST_DESCRIBE_STRUCT(QVCurrency, (QVModel),
                      (CNY, HKD, GBP, JPY, SGD, AUD, EUR, SEK, CHF, HUF, NOK, MXN, ZAR, CAD, USD))
