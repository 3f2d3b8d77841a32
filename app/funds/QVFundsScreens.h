#pragma once

// The funds subsystem's part of the program's start.
namespace QVFundsScreens {

// The funds interface files and the screens other subsystems open by class name:
// "QVPayViewController" (the deposit flow), "QVWithdrawalViewController" (titled by the opener's
// `name`), "QVAccountFinanceViewController" (the account funds page) and
// "QVPayRecordViewController" (the trading tab's page "资金").
void registerAll();

}  // namespace QVFundsScreens
