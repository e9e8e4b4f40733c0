#pragma once
// The reading rules of the data packages done the plain way: every search
// runs over the whole text from its start (slow, and simple enough to read
// against the rules). The reader must call a sink exactly as this does;
// the tests and the fuzzing compare the two.
#include <QString>

#include <algorithm>

#include "import/csvreader.h"
#include "import/csvtext.h"

namespace csvreference {

// Reads `text` (the file's characters after the byte-order mark) the way
// the reader reads a file, calling `sink` the same way.
inline bool Read(const QString &text, CsvSink &sink, QString *message = nullptr)
{
    // Nothing after the byte-order mark: no header to ask about, no records.
    // Whether an empty package may be imported is decided before reading.
    if (text.isEmpty()) {
        sink.EndOfFile();
        return true;
    }
    const qsizetype chunkChars = CsvReader::kChunkBytes / 2;
    const QString first = text.left(chunkChars);
    const QString term = DetectLineBreak(first.indexOf(QStringLiteral("\r\n")) + 1, first.indexOf(u'\r') + 1,
                                         first.indexOf(u'\n') + 1);
    // Up to three header lines, each ended by the terminator in the first
    // chunk.
    CsvHeaderLines lines;
    QString *texts[3] = {&lines.first, &lines.second, &lines.third};
    qsizetype after[3] = {0, 0, 0};
    qsizetype found = 0;
    if (!term.isEmpty()) {
        qsizetype at = 0;
        for (; found < 3; ++found) {
            const qsizetype end = first.indexOf(term, at);
            if (end < 0)
                break;
            *texts[found] = first.mid(at, end - at);
            at = end + term.size();
            after[found] = at;
        }
    }
    const CsvHeaderAnswer answer = sink.Header(lines);
    if (!answer.accept) {
        if (message)
            *message = answer.message;
        return false;
    }
    const int columns = int(answer.headerText.count(u'\t')) + 1;
    const qsizetype dataFrom =
        found == 0 ? 0 : after[std::min<qsizetype>(answer.threeLines ? 3 : 1, found) - 1];

    QString pending, record;
    int records = 0, index = 0;
    const auto split = [&] {
        for (qsizetype d; (d = FindFieldEnd(record)) > 0;) {
            const QString field = record.left(d - 1);
            const CsvFieldStep step = sink.Field(index, field);
            record.remove(0, d);
            if (step == CsvFieldStep::SkipOne) {
                index += 2;
            } else {
                ++index;
                if (step == CsvFieldStep::DropRest) {
                    record.clear();
                    return;
                }
            }
        }
    };
    const auto endIn = [&](const QString &t, bool atEnd, bool *last) {
        *last = false;
        const qsizetype p = term.isEmpty() ? 0 : FindRecordEnd(t, term);
        if (p == 0 && atEnd && !t.isEmpty()) {
            *last = true;
            return t.size();
        }
        return p;
    };
    const auto cut = [&](bool atEnd) {
        bool last = false;
        qsizetype p;
        if (!record.isEmpty()) {
            p = term.isEmpty() ? 0 : FindRecordEnd(record + pending, term);
            p = p > 0 ? std::max<qsizetype>(0, p - record.size()) : 0;
            if (p == 0 && atEnd && !pending.isEmpty()) {
                p = pending.size();
                last = true;
            }
        } else {
            p = endIn(pending, atEnd, &last);
        }
        while (p > 0) {
            const QString line = last ? pending : pending.left(p - 1);
            const bool fresh = records == 0 || index >= columns;
            if (fresh)
                record = line;
            else
                record += line;
            if (answer.closingTab)
                record += u'\t';
            else if (!(fresh && line.isEmpty()) && !record.endsWith(u'\t'))
                record += u'\t';
            pending.remove(0, last ? pending.size() : p - 1 + term.size());
            if (fresh) {
                ++records;
                sink.BeginRecord();
                index = 0;
            }
            p = endIn(pending, atEnd, &last);
            split();
            sink.EndOfLine();
        }
    };
    // The chunks as the file gives them; the header is cut from the first.
    bool cutAtEnd = false;
    for (qsizetype start = 0; start < text.size(); start += chunkChars) {
        const qsizetype end = std::min(text.size(), start + chunkChars);
        const QString c = text.mid(std::max(start, dataFrom), end - std::max(start, dataFrom));
        const bool lastChunk = end == text.size();
        for (qsizetype from = 0; from < c.size();) {
            const qsizetype n = std::min<qsizetype>(CsvReader::kSliceChars, c.size() - from);
            pending += c.mid(from, n);
            from += n;
            const bool atEnd = lastChunk && from == c.size();
            cut(atEnd);
            cutAtEnd = atEnd;
        }
    }
    if (!cutAtEnd)
        cut(true);
    sink.EndOfFile();
    return true;
}

} // namespace csvreference
