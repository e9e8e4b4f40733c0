#pragma once
#include <QString>
#include <QVariant>

// Numbers as the data packages carry them: "." is the decimal point,
// exponent forms (9.70802e-39) are numbers, surrounding blanks are allowed;
// anything else is not a number.

// Parses UTF-8/ASCII text. False when the text is not a number.
bool ParseNumberUtf8(const char *text, int len, double *out);
bool ParseNumber(const QString &text, double *out);

// Rounds to two decimal places, as a DECIMAL(14,2) column keeps it.
double RoundTo2(double v);

// The text as an integer column value: a QVariant holding qint64, or a null
// QVariant when the text is not a number. Fractions are rounded.
QVariant IntegerValue(const QString &text);

// The text as a DECIMAL(14,2) column value (double rounded to two places),
// or a null QVariant when the text is not a number.
QVariant DecimalValue(const QString &text);

// The shortest decimal form of a number: 12.5, 3, -0.25, 1e-45.
QString FormatNumber(double v);

// The shortest decimal form of a stored value; empty for NULL.
QString FormatValue(const QVariant &v);
