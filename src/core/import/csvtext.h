#pragma once
#include <QString>
#include <QStringView>

// The text rules of the data packages: which line break ends a record, where
// a record and a field end outside double quotes, and how quotes come off a
// field. Positions are 1-based; 0 means "none".

// The record terminator of a file, from the positions of its first CR LF, its
// first CR and its first LF (0 when absent): the first line break of the
// text. Empty when the text holds none.
QString DetectLineBreak(qsizetype crlf, qsizetype cr, qsizetype lf);

// Position of the first terminator outside quotes: the first one with an even
// number of quotes before it; when that count is odd, the first later one
// whose segment (text since the previous terminator) holds an odd number of
// quotes. 0 when there is none.
qsizetype FindRecordEnd(QStringView text, QStringView terminator);

// The same with TAB as terminator: where the first field of the text ends.
qsizetype FindFieldEnd(QStringView text);

// The search of FindRecordEnd carried from one piece of text to the next:
// a text that grows at its end (a long record arriving slice by slice) is
// looked at once, whatever its length. The state is whether the first
// terminator was passed and whether the quotes counted since the start (or
// the last terminator) are odd.
class EndScanner {
public:
    EndScanner() = default;
    explicit EndScanner(QStringView terminator) : term_(terminator) {}
    void SetTerminator(QStringView terminator) { term_ = terminator; }
    // Back to the state at the start of a text.
    void Reset()
    {
        firstFound_ = false;
        odd_ = false;
    }
    // Scans text[from...] as the continuation of what was scanned before.
    // Returns the 1-based position in `text` of the terminator that ends the
    // record, or 0 when the text holds none yet; then *resume is where the
    // next scan of the grown text starts (a terminator cut off at the end of
    // the text is looked at again).
    qsizetype Scan(QStringView text, qsizetype from, qsizetype *resume);

private:
    QStringView term_;
    bool firstFound_ = false;
    bool odd_ = false;
};

// The text without one leading and then one trailing double quote. A quote
// doubled inside stays doubled.
QStringView UnquoteField(QStringView text);
