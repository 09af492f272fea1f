-- The indexes of the tables, the same text for the SQLite file and a server; run after the
-- engine's schema file, "IF NOT EXISTS" like it.

-- Indexes for what is asked most: a profile's rows, documents of a profile by date, by
-- category, by account and by contact, names within a profile. (Documents by number are always
-- asked for with their day: the date index answers them.)
CREATE INDEX IF NOT EXISTS idxAccountsAWN ON Accounts (AWN, ANS);
CREATE INDEX IF NOT EXISTS idxPaycardsCWN ON Paycards (CWN, CAI);
CREATE INDEX IF NOT EXISTS idxDocumentsDWNDCT ON Documents (DWN, DCT, DDT);
-- Documents of an account by day; balances (sum of DPD by profile, account and day) read from
-- the index alone.
CREATE INDEX IF NOT EXISTS idxDocumentsBalance ON Documents (DWN, DAI, DDT, DPD);
CREATE INDEX IF NOT EXISTS idxDocumentsDWNDCN ON Documents (DWN, DCN, DDT);
-- The budget comparison: a period's totals per category and month from the index alone; it also
-- answers every lookup by profile and day.
CREATE INDEX IF NOT EXISTS idxDocumentsBudget ON Documents (DWN, DDT, DCT, DCN, DVL);
-- The investment transaction documents by security marker (their balance).
CREATE INDEX IF NOT EXISTS idxDocumentsExchange ON Documents (DWN, DNB) WHERE DNB LIKE 'EXCHANGE=%';
-- A credit's documents by their marker (DNB), on any day.
CREATE INDEX IF NOT EXISTS idxDocumentsCredit ON Documents (DWN, DNB) WHERE DNB LIKE 'LEASE %';
CREATE INDEX IF NOT EXISTS idxDocumentsDeposit ON Documents (DWN, DNB) WHERE DNB LIKE 'DEPOS %';
-- The unpaid documents of a profile by day (today's, upcoming and overdue payments): a fifth or
-- less of the documents, so their lists do not read the paid ones.
CREATE INDEX IF NOT EXISTS idxDocumentsUnpaid ON Documents (DWN, DDT) WHERE DPD<>DVL;
CREATE INDEX IF NOT EXISTS idxCategoriesCWN ON Categories (CWN, CNM);
CREATE INDEX IF NOT EXISTS idxContactsCWN ON Contacts (CWN, CSN);
CREATE INDEX IF NOT EXISTS idxElementsEWN ON Elements (EWN, ENM);
CREATE INDEX IF NOT EXISTS idxManagersMSN ON Managers (MSN);
CREATE INDEX IF NOT EXISTS idxIntervalsIWN ON Intervals (IWN, IDT);
CREATE INDEX IF NOT EXISTS idxSchedulesSWN ON Schedules (SWN);
CREATE INDEX IF NOT EXISTS idxRestrictsRWN ON Restricts (RWN);
CREATE INDEX IF NOT EXISTS idxEstimatesEWN ON Estimates (EWN, ECN);
CREATE INDEX IF NOT EXISTS idxKeywordsKWN ON Keywords (KWN, KCI);
CREATE INDEX IF NOT EXISTS idxCurrencyRatesCWN ON CurrencyRates (CWN, CNM);
CREATE INDEX IF NOT EXISTS idxExchangesEWN ON Exchanges (EWN);
CREATE INDEX IF NOT EXISTS idxExchangeRatesEWN ON ExchangeRates (EWN, ENM, EDT);
CREATE INDEX IF NOT EXISTS idxExchangeStocksSWN ON ExchangeStocks (SWN, SNM);
CREATE INDEX IF NOT EXISTS idxExchangeFundsFWN ON ExchangeFunds (FWN, FNM);
CREATE INDEX IF NOT EXISTS idxDepositsDWN ON Deposits (DWN);
CREATE INDEX IF NOT EXISTS idxDepositRatesDRI ON DepositRates (DRI, DRD);
CREATE INDEX IF NOT EXISTS idxLeasingsLWN ON Leasings (LWN);
CREATE INDEX IF NOT EXISTS idxSupportsSLI ON Supports (SLI);
