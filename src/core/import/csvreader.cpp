#include "import/csvreader.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>

#include "import/csvtext.h"

QString CsvReader::NotStandardMessage(const QString &path, TableKind dialogKind)
{
    QString insert;
    switch (dialogKind) {
    case 1: insert = QStringLiteral("“4.X系列的淘宝助理”"); break;
    case 2: insert = QStringLiteral("“5.X系列的淘宝助理”"); break;
    case 3: insert = QStringLiteral("“最新版本的拍拍助理”"); break;
    default: break;
    }
    return QStringLiteral("当前CSV文件：") + path + QStringLiteral("\r\n")
        + QStringLiteral("软件无法识别，可能不是标准格式。") + QStringLiteral("\r\n\r\n")
        + QStringLiteral("请先导入") + insert
        + QStringLiteral("转换为标准格式再使用本软件进行转换！");
}

bool CsvReader::Read(const QString &path, TableKind dialogKind, QString *message)
{
    terminator_.clear();
    pending_.resize(0);
    pendFrom_ = 0;
    record_.resize(0);
    recFrom_ = 0;
    fieldIndex_ = 0;
    columnCount_ = 1;
    records_ = 0;
    closingTab_ = false;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (message)
            *message = QStringLiteral("当前CSV文件【") + path + QStringLiteral("】\r\n")
                + QStringLiteral("错误信息：") + file.errorString();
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
                pendFrom_ = 0;
            }
            pending_.append(QStringView(chunk).mid(from, n));
            from += n;
            const bool atEnd = lastChunk && from == chunk.size();
            cutRecords(atEnd);
            cutAtEnd = atEnd;
        }
        if (lastChunk)
            break;
    }
    // A last chunk without whole characters moved nothing on: the text still
    // pending is the last record.
    if (!cutAtEnd)
        cutRecords(true);
    sink_.EndOfFile();
    return true;
}

qsizetype CsvReader::header(const QString &chunk, CsvHeaderAnswer *answer)
{
    const qsizetype crlf = chunk.indexOf(QStringLiteral("\r\n")) + 1;
    const qsizetype cr = chunk.indexOf(u'\r') + 1;
    const qsizetype lf = chunk.indexOf(u'\n') + 1;
    terminator_ = DetectLineBreak(crlf, cr, lf);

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

qsizetype CsvReader::nextEnd(QStringView text, bool atEnd, bool *last) const
{
    const qsizetype p = FindRecordEnd(text, terminator_);
    *last = false;
    if (p == 0 && atEnd && !text.isEmpty()) {
        *last = true;
        return text.size();
    }
    return p;
}

void CsvReader::cutRecords(bool atEnd)
{
    bool last = false;
    qsizetype p = 0;
    const qsizetype remaining = record_.size() - recFrom_;
    if (remaining > 0) {
        // An unfinished field (odd quotes) is still in the record text: the
        // search runs over it and the pending text together.
        QString joined = record_.mid(recFrom_);
        joined.append(QStringView(pending_).mid(pendFrom_));
        p = FindRecordEnd(joined, terminator_);
        if (p > 0)
            p = std::max<qsizetype>(0, p - remaining);
        if (p == 0 && atEnd && pending_.size() > pendFrom_) {
            p = pending_.size() - pendFrom_;
            last = true;
        }
    } else {
        p = nextEnd(QStringView(pending_).mid(pendFrom_), atEnd, &last);
    }

    while (p > 0) {
        const QStringView pend = QStringView(pending_).mid(pendFrom_);
        const QStringView line = last ? pend : pend.left(p - 1);
        const qsizetype consumed = last ? pend.size() : p - 1 + terminator_.size();

        const bool newRecord = records_ == 0 || fieldIndex_ >= columnCount_;
        if (newRecord) {
            record_.resize(0);
            record_.append(line);
            recFrom_ = 0;
        } else {
            if (recFrom_ > 0) {
                record_.remove(0, recFrom_);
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
        p = nextEnd(QStringView(pending_).mid(pendFrom_), atEnd, &last);
        splitFields();
        sink_.EndOfLine();
    }
}

void CsvReader::splitFields()
{
    for (;;) {
        const QStringView rest = QStringView(record_).mid(recFrom_);
        const qsizetype d = FindFieldEnd(rest);
        if (d <= 0)
            return;
        const CsvFieldStep step = sink_.Field(fieldIndex_, rest.left(d - 1));
        recFrom_ += d;
        if (step == CsvFieldStep::SkipOne) {
            fieldIndex_ += 2;
        } else {
            ++fieldIndex_;
            if (step == CsvFieldStep::DropRest) {
                recFrom_ = record_.size();
                return;
            }
        }
    }
}
