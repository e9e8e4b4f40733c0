#pragma once
#include <QString>
#include <QStringView>

#include <functional>
#include <stdexcept>

#include "common/tablekind.h"
#include "import/csvtext.h"

// Reads one data package (UTF-16LE with byte-order mark, TAB-separated) in a
// single pass with bounded memory: one chunk of the file, the text of the
// records not yet consumed, and the record being split. Records are cut at
// the file's line break outside quotes; a line that yields fewer fields than
// the header has columns is joined with the following line(s).

// A failure while records are read or stored; carries the message shown
// after the row number, and the number of the record it concerns when that
// is not the record being read (a row stored later).
class CsvError : public std::runtime_error {
public:
    explicit CsvError(const QString &message, int row = 0)
        : std::runtime_error(message.toStdString()), message_(message), row_(row) {}
    const QString &message() const { return message_; }
    int row() const { return row_; }

private:
    QString message_;
    int row_;
};

// The first lines of a file as the header step sees them. Lines that do not
// end within the first chunk are empty.
struct CsvHeaderLines {
    QString first;
    QString second;
    QString third;
};

// The consumer's answer to the header.
struct CsvHeaderAnswer {
    bool accept = true;
    QString message;          // the rejection text when accept is false
    bool threeLines = false;  // Taobao 5.x: the header is the third line
    QString headerText;       // its TABs plus one give the column count
    bool closingTab = false;  // every record text gets one more TAB (Taobao 5.x)
};

// How the reader goes on after a field.
enum class CsvFieldStep {
    Next,     // the next field goes to the next column
    SkipOne,  // the next field skips one column
    DropRest  // the rest of the record text is ignored
};

// The consumer of one run. Callbacks come in this order: Header once;
// then for each record text BeginRecord (when it starts a record), Field for
// each of its fields, EndOfLine; EndOfFile once after the last record. An
// exception thrown by a callback stops the run and leaves the reader.
class CsvSink {
public:
    virtual ~CsvSink() = default;
    virtual CsvHeaderAnswer Header(const CsvHeaderLines &lines) = 0;
    virtual void BeginRecord() = 0;
    // `raw` is the field with its quotes; it is valid only during the call.
    virtual CsvFieldStep Field(int index, QStringView raw) = 0;
    virtual void EndOfLine() = 0;
    virtual void EndOfFile() = 0;
};

class CsvReader {
public:
    // Sizes of one read from the file (bytes) and of one slice moved on to
    // the record cutter (characters).
    static constexpr qint64 kChunkBytes = 50000;
    static constexpr qsizetype kSliceChars = 5000;
    // The most text of one record held while it is put together: four
    // times the most one cell may hold (kMaxCellChars).
    static constexpr qsizetype kMaxRecordChars = 32 * 1024 * 1024;

    explicit CsvReader(CsvSink &sink) : sink_(sink) {}

    // Reads the file. False with `message` when the file cannot be opened,
    // does not start with FF FE (the message names the assistant of
    // `dialogKind`), or its header is rejected. Exceptions of the callbacks
    // pass through.
    bool Read(const QString &path, TableKind dialogKind, QString *message);

    // Called as the reading goes on with the bytes of the file taken so far
    // and the file's size; the last call has both equal.
    void SetByteProgress(std::function<void(qint64 done, qint64 total)> report)
    {
        byteProgress_ = std::move(report);
    }

    // Records started so far: the row number of error messages.
    int RecordCounter() const { return records_; }

    // The message for a file that is not UTF-16LE with byte-order mark.
    static QString NotStandardMessage(const QString &path, TableKind dialogKind);

private:
    // Finds the header lines, asks the sink, and returns where the data
    // begins in the first chunk.
    qsizetype header(const QString &chunk, CsvHeaderAnswer *answer);
    // Cuts every record whose end is in the pending text; at the end of the
    // file the rest is the last record.
    void cutRecords(bool atEnd);
    // The end of the next record in the pending text alone.
    qsizetype nextEnd(bool atEnd, bool *last);
    // The end of the next record in the rest of the record text followed by
    // the pending text, as a position in the pending text.
    qsizetype firstEnd(bool atEnd, bool *last);
    void splitFields();
    // Refuses a record whose unfinished text grew beyond kMaxRecordChars.
    void checkUnfinished() const;
    // The record text starts anew / lost its front up to recFrom_.
    void recordReset();
    void fieldTaken();

    CsvSink &sink_;
    std::function<void(qint64, qint64)> byteProgress_;
    QString terminator_;
    QString pending_;      // moved from the chunk, not yet cut into records
    qsizetype pendFrom_ = 0;
    QString record_;       // the record text being split into fields
    qsizetype recFrom_ = 0;

    // Every search carries its state, so that each character of a long
    // record is looked at a bounded number of times: reading time grows
    // with the length of the file, whatever the length of a record.
    EndScanner pendScan_;      // the search in the pending text
    qsizetype pendScanFrom_ = -1; // pendFrom_ the search started at; -1: none
    qsizetype pendScanPos_ = 0;
    bool pendScanAfterRest_ = false; // it started after the record text's rest
    EndScanner restScan_;      // the search through the record text's rest
    qsizetype restScanPos_ = 0;
    bool restHasEnd_ = false;  // the rest itself holds a record end
    EndScanner fieldScan_;     // the search for the end of the next field
    qsizetype fieldScanPos_ = 0;

    int fieldIndex_ = 0;
    int columnCount_ = 1;
    int records_ = 0;
    bool closingTab_ = false;
};
