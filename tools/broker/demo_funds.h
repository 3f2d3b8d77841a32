#pragma once

#include "tools/broker/funds_records.h"

namespace broker {

// The funds desk of the demo: its terms (6.5 yuan a dollar in, 6.8 out, 1000 dollars a day,
// credits 10 s after a payment), five banks, a fresh gateway key, and the demo user's history
// as of `now`: 45 deposits over every channel and state (the newest unpaid for a minute, one
// unpaid past its 24 hours), 13 withdrawals over every state and the 45 fund transactions they
// made. The history's money is already in the demo account's figures.
FundsBook demoFunds(long long userId, double now);

}  // namespace broker
