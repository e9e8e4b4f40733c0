#include "import/csvreader.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>

#include "common/fileopen.h"
#include "common/messages.h"
#include "import/csvtext.h"

QString CsvReader::NotStandardMessage(const QString &path, TableKind dialogKind)
{
    return NotStandardPackageText(path, TableKindNumber(dialogKind));
}

bool CsvReader::Read(const QString &path, TableKind dialogKind, QString *message)
{
    terminator_.clear();
    pending_.resize(0);
    pendFrom_ = 0;
    record_.resize(0);
    recordReset();
    pendScanFrom_ = -1;
    fieldIndex_ = 0;
    columnCount_ = 1;
    records_ = 0;
    closingTab_ = false;

    QFile file;
    QString reason;
    if (!OpenRegularFile(file, path, &reason)) {
        if (message)
            *message = CsvOpenFailedText(path, reason);
        return false;
    }
    const QByteArray bom = file.read(2);
    if (bom.size() != 2 || static_cast<unsigned char>(bom[0]) != 0xFF
        || static_cast<unsigned char>(bom[1]) != 0xFE) {
        if (message)
            *message = NotStandardMessage(path, dialogKind);
        return false;
    }

    const qint64 size = file.size();
    qint64 pos = 2;
    QByteArray bytes;
    QString chunk;
    bool firstChunk = true;
    bool cutAtEnd = false;
    while (pos < size) {
        const qint64 want = std::min(kChunkBytes, size - pos);
        bytes.resize(want);
        const qint64 got = file.read(bytes.data(), want);
        if (got < 0)
            throw CsvError(file.errorString());
        pos += got;
        const bool lastChunk = got < want || pos >= size;
        // Two bytes to a character; an odd last byte is dropped.
        const qsizetype chars = got / 2;
        chunk.resize(chars);
        qFromLittleEndian<char16_t>(bytes.constData(), chars, chunk.data());
        qsizetype from = 0;
        if (firstChunk) {
            firstChunk = false;
            CsvHeaderAnswer answer;
            from = header(chunk, &answer);
            if (!answer.accept) {
                if (message)
                    *message = answer.message;
                return false;
            }
        }
        while (from < chunk.size()) {
            const qsizetype n = std::min(kSliceChars, chunk.size() - from);
            if (pendFrom_ > 0) {
                pending_.remove(0, pendFrom_);
                if (pendScanFrom_ == pendFrom_) {
                    pendScanPos_ -= pendFrom_;
                    pendScanFrom_ = 0;
                } else {
                    pendScanFrom_ = -1;
                }
                pendFrom_ = 0;
            }
            pending_.append(QStringView(chunk).mid(from, n));
            from += n;
            const bool atEnd = lastChunk && from == chunk.size();
            cutRecords(atEnd);
            cutAtEnd = atEnd;
            checkUnfinished();
            if (byteProgress_ && !atEnd)
                byteProgress_(pos - got + 2 * from, size);
        }
        if (lastChunk)
            break;
    }
    // A last chunk without whole characters moved nothing on: the text still
    // pending is the last record.
    if (!cutAtEnd)
        cutRecords(true);
    if (byteProgress_)
        byteProgress_(size, size);
    sink_.EndOfFile();
    return true;
}

qsizetype CsvReader::header(const QString &chunk, CsvHeaderAnswer *answer)
{
    const qsizetype crlf = chunk.indexOf(QStringLiteral("\r\n")) + 1;
    const qsizetype cr = chunk.indexOf(u'\r') + 1;
    const qsizetype lf = chunk.indexOf(u'\n') + 1;
    terminator_ = DetectLineBreak(crlf, cr, lf);
    static const char16_t tab[1] = {u'\t'};
    pendScan_.SetTerminator(terminator_);
    restScan_.SetTerminator(terminator_);
    fieldScan_.SetTerminator(QStringView(tab, 1));

    // Up to three lines, each ended by the terminator within this chunk.
    CsvHeaderLines lines;
    qsizetype after[3] = {0, 0, 0};
    QString *texts[3] = {&lines.first, &lines.second, &lines.third};
    qsizetype found = 0;
    if (!terminator_.isEmpty()) {
        qsizetype at = 0;
        for (; found < 3; ++found) {
            const qsizetype end = chunk.indexOf(terminator_, at);
            if (end < 0)
                break;
            *texts[found] = chunk.mid(at, end - at);
            at = end + terminator_.size();
            after[found] = at;
        }
    }

    *answer = sink_.Header(lines);
    if (!answer->accept)
        return 0;
    closingTab_ = answer->closingTab;
    columnCount_ = static_cast<int>(answer->headerText.count(u'\t')) + 1;
    if (found == 0)
        return 0;
    const qsizetype wanted = answer->threeLines ? 3 : 1;
    return after[std::min(wanted, found) - 1];
}

void CsvReader::checkUnfinished() const
{
    // The text read but not yet taken as fields: the record being put
    // together. A record this long holds a cell beyond any limit: the
    // file is refused here, before it is read whole into memory.
    const qsizetype unfinished = (pending_.size() - pendFrom_) + (record_.size() - recFrom_);
    if (unfinished <= kMaxRecordChars)
        return;
    const bool started = records_ > 0 && fieldIndex_ < columnCount_;
    throw CsvError(RecordUnfinishedTooLongText(kMaxRecordChars * 2 / (1024 * 1024)),
                   started ? records_ : records_ + 1);
}

void CsvReader::recordReset()
{
    recFrom_ = 0;
    fieldScan_.Reset();
    fieldScanPos_ = 0;
    restScan_.Reset();
    restScanPos_ = 0;
    restHasEnd_ = false;
}

void CsvReader::fieldTaken()
{
    fieldScan_.Reset();
    fieldScanPos_ = recFrom_;
    restScan_.Reset();
    restScanPos_ = recFrom_;
    restHasEnd_ = false;
}

qsizetype CsvReader::nextEnd(bool atEnd, bool *last)
{
    *last = false;
    if (terminator_.isEmpty()) {
        if (atEnd && pending_.size() > pendFrom_) {
            *last = true;
            return pending_.size() - pendFrom_;
        }
        return 0;
    }
    pendScan_.Reset();
    pendScanFrom_ = pendFrom_;
    pendScanAfterRest_ = false;
    const qsizetype end = pendScan_.Scan(pending_, pendFrom_, &pendScanPos_);
    if (end > 0)
        return end - pendFrom_;
    if (atEnd && pending_.size() > pendFrom_) {
        *last = true;
        return pending_.size() - pendFrom_;
    }
    return 0;
}

qsizetype CsvReader::firstEnd(bool atEnd, bool *last)
{
    *last = false;
    const bool afterRest = record_.size() > recFrom_;
    qsizetype end = 0;
    if (!terminator_.isEmpty()) {
        if (afterRest && !restHasEnd_) {
            // The record text's rest is only ever added to between
            // searches: the search through it goes on where it stopped.
            restHasEnd_ = restScan_.Scan(record_, restScanPos_, &restScanPos_) > 0;
        }
        if (afterRest && restHasEnd_) {
            // The end lies inside the rest, before the pending text: no
            // record ends in the pending text for now.
            end = 0;
        } else {
            if (pendScanFrom_ != pendFrom_ || pendScanAfterRest_ != afterRest) {
                // A new search: from the state after the rest (or the start).
                pendScan_ = afterRest ? restScan_ : EndScanner(terminator_);
                if (!afterRest)
                    pendScan_.Reset();
                pendScanFrom_ = pendFrom_;
                pendScanPos_ = pendFrom_;
                pendScanAfterRest_ = afterRest;
            }
            end = pendScan_.Scan(pending_, pendScanPos_, &pendScanPos_);
            if (end > 0)
                end -= pendFrom_;
        }
    }
    if (end == 0 && atEnd && pending_.size() > pendFrom_) {
        *last = true;
        return pending_.size() - pendFrom_;
    }
    return end;
}

void CsvReader::cutRecords(bool atEnd)
{
    bool last = false;
    qsizetype p = firstEnd(atEnd, &last);

    while (p > 0) {
        const QStringView pend = QStringView(pending_).mid(pendFrom_);
        const QStringView line = last ? pend : pend.left(p - 1);
        const qsizetype consumed = last ? pend.size() : p - 1 + terminator_.size();

        const bool newRecord = records_ == 0 || fieldIndex_ >= columnCount_;
        if (newRecord) {
            record_.resize(0);
            record_.append(line);
            recordReset();
        } else {
            // The fields taken are dropped from the front only once they
            // are at least half of the text, so that a long unfinished
            // field is not moved again for every line added to it.
            if (recFrom_ > 0 && recFrom_ >= record_.size() / 2) {
                record_.remove(0, recFrom_);
                fieldScanPos_ -= recFrom_;
                restScanPos_ -= recFrom_;
                recFrom_ = 0;
            }
            record_.append(line);
        }
        // Close the record text with a TAB so that every field ends with one.
        if (closingTab_)
            record_.append(u'\t');
        else if (!(newRecord && line.isEmpty()) && !record_.endsWith(u'\t'))
            record_.append(u'\t');
        pendFrom_ += consumed;

        if (newRecord) {
            ++records_;
            sink_.BeginRecord();
            fieldIndex_ = 0;
        }
        p = nextEnd(atEnd, &last);
        splitFields();
        sink_.EndOfLine();
    }
}

void CsvReader::splitFields()
{
    for (;;) {
        const qsizetype end = fieldScan_.Scan(record_, fieldScanPos_, &fieldScanPos_);
        if (end <= 0)
            return;
        // `end` is the TAB's 1-based position: the field runs up to it.
        const CsvFieldStep step =
            sink_.Field(fieldIndex_, QStringView(record_).mid(recFrom_, end - 1 - recFrom_));
        recFrom_ = end;
        fieldTaken();
        if (step == CsvFieldStep::SkipOne) {
            fieldIndex_ += 2;
        } else {
            ++fieldIndex_;
            if (step == CsvFieldStep::DropRest) {
                recFrom_ = record_.size();
                fieldTaken();
                return;
            }
        }
    }
}
