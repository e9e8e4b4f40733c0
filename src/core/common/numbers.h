#pragma once
#include <QString>
#include <QStringView>
#include <QVariant>

#include <string>

// Numbers as the data packages carry them: "." is the decimal point,
// exponent forms (9.70802e-39) are numbers, surrounding blanks are allowed;
// anything else is not a number.
//
// These rules are the program's, and the database engines follow them: the
// embedded engine calls these functions, and the server's own functions
// (SqlDialect::BootstrapStatements) read the same texts, round the same
// way and refuse the same sizes, so that a value comes out of either
// engine as the same number. Rounding is done on the decimal digits, never
// on the binary value: 1.005 rounds to 1.01, as an exact decimal does.

// A number written in decimal: (-1)^negative × digits × 10^exponent, with
// `digits` free of leading zeros (empty for zero).
struct DecimalNumber {
    bool negative = false;
    std::string digits;
    int exponent = 0;

    bool IsZero() const { return digits.empty(); }
    // Rounded to `places` decimal places, halves away from zero.
    DecimalNumber Rounded(int places) const;
    // The nearest double (0 for values too small for a double).
    double ToDouble() const;
    // The value when it is a whole number within ±kIntegerLimit.
    bool ToInteger(qint64 *out) const;
};

// Numbers at or beyond 1e300 are no numbers (the engines keep none of them).
constexpr int kMaxNumberDigits = 300;
// Whole numbers beyond this are no integer column's value.
constexpr qint64 kIntegerLimit = 9200000000000000000LL;

// Parses a text: blanks (space, TAB, CR, LF) around, an optional "+", an
// optional "-", digits with an optional point (or a point and digits), an
// optional exponent of one to three digits. False when the text is not a
// number or is 1e300 or more in size.
bool ParseDecimal(QStringView text, DecimalNumber *out);
bool ParseDecimalUtf8(const char *text, qsizetype len, DecimalNumber *out);

// The same as a double.
bool ParseNumberUtf8(const char *text, int len, double *out);
bool ParseNumber(const QString &text, double *out);

// Rounds to two decimal places, as the money columns keep amounts: the
// shortest decimal form of `v` rounded on its digits.
double RoundTo2(double v);

// The text as an integer column value: a QVariant holding qint64 (rounded,
// halves away from zero), or a null QVariant when the text is not a number
// or the whole number lies beyond ±kIntegerLimit.
QVariant IntegerValue(QStringView text);

// The text as a money column value (a double rounded to two places), or a
// null QVariant when the text is not a number.
QVariant DecimalValue(QStringView text);

// The one text of a number wherever the program shows or writes one: the
// shortest decimal form that reads back as the same double: 12.5, 3,
// -0.25, 1e+20 (plain digits from 0.0001 up to 1e15, exponent form
// beyond). Never "inf" or "nan": those give an empty text.
QString FormatNumber(double v);

// The text of a stored value; empty for NULL. Numbers as FormatNumber.
QString FormatValue(const QVariant &v);

// Whether a stored value is a number (of any of the types the drivers hand
// out).
bool IsNumberValue(const QVariant &v);
