#pragma once
// Binds the loan and credit commands into the main window's command map:
//   "document-loan-create"  a new private loan (TfrmLoanDirectModify)
//   "settings-leasing"      the credit register (TfrmLeasingSelect); the documents view after it
//   "leasing-create"        the credit wizard
void RegisterCreditCommands();
