#pragma once
// The receipt entry in the main window: the commands "document-quick-income" and
// "document-quick-outcome" (sent by the documents view's navigation bar) open
// TfrmDocumentMultiple with the view's selected category and refresh the view's list afterwards.

class TfraDocument;

void RegisterDocumentMultipleCommands();

// Income mode (true) or expense mode; the list is refreshed whether the dialog was confirmed or not.
void actQuickIncomeExecute(TfraDocument *view);
void actQuickOutcomeExecute(TfraDocument *view);
