#pragma once
#include <QByteArray>
#include <QString>
#include <QStringView>

// Text bound for a data package, kept as UTF-16 little-endian bytes. Pieces
// are appended straight from the strings that hold them, without building a
// string per record; every character is kept.
class Utf16Out {
public:
    void Append(QStringView text);
    void Append(char16_t ch);
    // The text without any occurrence of `drop`.
    void AppendWithout(QStringView text, char16_t drop);
    // The byte-order mark FF FE.
    void AppendBom() { Append(char16_t(0xFEFF)); }

    qsizetype Size() const { return bytes_.size(); }
    // Cuts the bytes back to `size` (a size taken earlier with Size()).
    void Truncate(qsizetype size) { bytes_.truncate(size); }
    // Empties the bytes and keeps the memory for the next records.
    void Clear() { bytes_.resize(0); }
    void Reserve(qsizetype size) { bytes_.reserve(size); }
    const QByteArray &Bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};
