#pragma once
// What the account creation gives the main window: the commands "account-create" (the kind choice
// "Tworzenie konta") and "account-modify" (the properties of the holder whose key, "A"/"P"/"E" +
// name, the sender carries in its property "accountKey"), "document-transfer" (the transfer between
// own holders, TfrmTransferCreate), and the first account of a profile at
// the entry into the program (the kind choice with its default box checked). Call once before the
// main window is created.

void RegisterAccountCommands();
