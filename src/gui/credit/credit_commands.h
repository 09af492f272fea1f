#pragma once
// Binds the loan, credit and deposit commands into the main window's command map:
//   "document-loan-create"  a new private loan (TfrmLoanDirectModify)
//   "settings-leasing"      the credit register (TfrmLeasingSelect); the documents view after it
//   "leasing-create"        the credit wizard
//   "settings-deposits"     the deposit list (TfrmDepositSelect); the documents view after it
//   "deposit-create"        the deposit wizard
void RegisterCreditCommands();
