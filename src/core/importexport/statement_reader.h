#pragma once
// One reader per statement format, all behind this interface. A reader takes the processor's
// input lines (or spreadsheet path), assembles transactions in the processor's state and finishes
// each one through AppendPayment.

#include <memory>

class TImportProcessor;

class StatementReader {
public:
    virtual ~StatementReader() = default;
    virtual void read(TImportProcessor &processor) = 0;
};

std::unique_ptr<StatementReader> CreateOfxReader();
std::unique_ptr<StatementReader> CreateQifReader();
std::unique_ptr<StatementReader> CreateKb24Reader();
std::unique_ptr<StatementReader> CreateMt940Reader();
std::unique_ptr<StatementReader> CreateMbankReader();
std::unique_ptr<StatementReader> CreateMultibankReader();
std::unique_ptr<StatementReader> CreateBphReader();
std::unique_ptr<StatementReader> CreateInteligoReader();
std::unique_ptr<StatementReader> CreatePekaoReader();
std::unique_ptr<StatementReader> CreateIpkoXmlReader();
std::unique_ptr<StatementReader> CreateBzwbkReader();
std::unique_ptr<StatementReader> CreateXlsReader();
std::unique_ptr<StatementReader> CreateCamt053Reader();
std::unique_ptr<StatementReader> CreateMappedCsvReader();
