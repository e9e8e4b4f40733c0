#pragma once
#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <optional>

// The values of a batch edit: amounts computed exactly in decimal, the
// price and quantity expressions, the price rounding, and the length of a
// title as the shop assistants count it.

// An amount exact to nine decimal places (an integer count of 1e-9), within
// ±1e18. Prices and factors are written with "." as the point.
class EditAmount {
public:
    static constexpr int kPlaces = 9;
    EditAmount() = default;

    // A plain decimal without sign: "12", "1.2", ".9", at most nine places
    // and fifteen digits before the point. False for anything else.
    static bool Parse(QStringView text, EditAmount *out);
    // A stored number (any type the drivers hand out, or its text); false
    // for NULL and for what is no number or out of range.
    static bool FromStored(const QVariant &value, EditAmount *out);
    static EditAmount Whole(qint64 n);

    // False when the result leaves the range.
    bool Add(const EditAmount &b, EditAmount *out) const;
    bool Subtract(const EditAmount &b, EditAmount *out) const;
    bool Multiply(const EditAmount &b, EditAmount *out) const;

    // Rounded to `places` (0..9) decimal places, halves away from zero.
    EditAmount Rounded(int places) const;
    bool IsNegative() const { return units_ < 0; }
    bool operator==(const EditAmount &o) const { return units_ == o.units_; }
    bool operator<(const EditAmount &o) const { return units_ < o.units_; }

    // The shortest decimal text ("12.9", "3", "-0.25").
    QString Text() const;
    double ToDouble() const;
    // The whole number (after Rounded(0)); false beyond the range of qint64.
    qint64 ToWhole() const;

private:
    __extension__ using Units = __int128;
    explicit EditAmount(Units units) : units_(units) {}
    Units units_ = 0;
};

// A price or quantity expression: "=V", "*F", "+A", "-A", or several of
// them applied left to right ("*1.2+5"). Blanks between them are allowed.
class EditExpression {
public:
    // False when the text is no such expression (an empty text is none).
    static bool Parse(QStringView text, EditExpression *out);
    bool IsEmpty() const { return steps_.isEmpty(); }
    // The value after the steps; nullopt when the old value is NULL and no
    // "=" gives one (the value stays as it is), or when the result leaves the
    // range (*overflow set).
    std::optional<EditAmount> Apply(const std::optional<EditAmount> &old, bool *overflow) const;

private:
    struct Step {
        QChar op; // '=', '*', '+', '-'
        EditAmount operand;
    };
    QList<Step> steps_;
};

// The rounding of new prices: to 0.01, 0.1 or 1 (halves away from zero), or
// up to the next price with a given ending at or above the value (".9":
// 12.3 → 12.9, 12.95 → 13.9; "9.9": 12.3 → 19.9). Without rounding a price
// keeps two places, halves away from zero.
class PriceRounding {
public:
    // "0.01", "0.1", "1", or an ending: a point and one or two places,
    // after digits that do not start with 0 (".9", ".99", "9.9"). False for
    // anything else ("0.5" too).
    static bool Parse(QStringView text, PriceRounding *out);
    bool IsEmpty() const { return kind_ == Kind::None; }
    // False when the result leaves the range.
    bool Apply(const EditAmount &value, EditAmount *out) const;

private:
    enum class Kind { None, Places, Ending };
    Kind kind_ = Kind::None;
    int places_ = 2;     // Places
    EditAmount period_;  // Ending: 10^(digits before the point)
    EditAmount offset_;  // Ending: the ending's own value
};

// The length of a title as the shop assistants count it: a character of
// ASCII counts one, every other character two (as GBK stores a Chinese
// character in two bytes).
int AssistantTitleLength(const QString &title);
// The longest title the Taobao assistant takes.
constexpr int kTaobaoTitleLimit = 60;
