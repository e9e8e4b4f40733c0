/*
 * Does exact decimal arithmetic for edits of stored amounts and prices. EditAmount keeps a signed
 * 128-bit count of 10^-kPlaces units, bounded to ±1e18, and its Add, Subtract and Multiply return
 * false rather than leave that range. EditExpression parses a chain of =, *, + and - steps and
 * applies them in order to an optional old value; PriceRounding rounds a result to places or up to
 * a chosen ending.
 */
#include "common/editvalues.h"

#include <QRegularExpression>

#include <cmath>

#include "common/numbers.h"

namespace {

__extension__ using Int128 = __int128;

constexpr Int128 pow10(int n)
{
    Int128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

constexpr Int128 kScale = pow10(EditAmount::kPlaces);
// ±1e18 in units.
constexpr Int128 kLimit = pow10(18 + EditAmount::kPlaces);

bool inRange(Int128 u) { return u <= kLimit && u >= -kLimit; }

// a / b rounded half away from zero (b > 0).
Int128 divRounded(Int128 a, Int128 b)
{
    const Int128 q = a / b;
    const Int128 r = a % b;
    // With a = -15 and b = 10, q = -1 and r = -5; since 2×5 ≥ 10 the result is -2, so -1.5 rounds
    // to -2.
    if (2 * (r < 0 ? -r : r) >= b)
        return a < 0 ? q - 1 : q + 1;
    return q;
}

} // namespace

bool EditAmount::Parse(QStringView text, EditAmount *out)
{
    // There is no sign, and at most 15 whole and 9 fractional digits; ".5" is accepted, while "",
    // "." and "5." are not.
    static const QRegularExpression form(QStringLiteral("^([0-9]{0,15})(?:\\.([0-9]{1,9}))?$"));
    const QRegularExpressionMatch m = form.match(text.toString());
    if (!m.hasMatch() || (m.capturedLength(1) == 0 && m.capturedLength(2) == 0))
        return false;
    Int128 units = 0;
    for (QChar c : m.capturedView(1))
        units = units * 10 + (c.unicode() - u'0');
    // For "12.5" this gives 12 × kScale, then the 5 adds five times kScale/10 units.
    units *= kScale;
    const QStringView frac = m.capturedView(2);
    Int128 place = kScale;
    for (QChar c : frac) {
        place /= 10;
        units += place * (c.unicode() - u'0');
    }
    *out = EditAmount(units);
    return true;
}

bool EditAmount::FromStored(const QVariant &value, EditAmount *out)
{
    if (value.isNull() || !value.isValid())
        return false;
    DecimalNumber n;
    if (!ParseDecimal(FormatValue(value), &n))
        return false;
    // The digits, nine places at most, as units.
    const DecimalNumber r = n.Rounded(kPlaces);
    Int128 units = 0;
    for (char c : r.digits) {
        units = units * 10 + (c - '0');
        // Checking inside the loop stops a long digit string before the Int128 itself overflows.
        if (units > kLimit * 10)
            return false;
    }
    int shift = r.exponent + kPlaces;
    for (; shift > 0; --shift) {
        units *= 10;
        if (units > kLimit)
            return false;
    }
    for (; shift < 0; ++shift)
        units /= 10;
    if (!inRange(units))
        return false;
    *out = EditAmount(r.negative ? -units : units);
    return true;
}

EditAmount EditAmount::Whole(qint64 n) { return EditAmount(Int128(n) * kScale); }

bool EditAmount::Add(const EditAmount &b, EditAmount *out) const
{
    const Int128 u = units_ + b.units_;
    if (!inRange(u))
        return false;
    *out = EditAmount(u);
    return true;
}

bool EditAmount::Subtract(const EditAmount &b, EditAmount *out) const
{
    return Add(EditAmount(-b.units_), out);
}

bool EditAmount::Multiply(const EditAmount &b, EditAmount *out) const
{
    Int128 product = 0;
    // The raw product carries twice kPlaces places and could overflow 128 bits before it is scaled
    // back, so overflow is checked first.
    if (__builtin_mul_overflow(units_, b.units_, &product))
        return false;
    const Int128 u = divRounded(product, kScale);
    if (!inRange(u))
        return false;
    *out = EditAmount(u);
    return true;
}

EditAmount EditAmount::Rounded(int places) const
{
    // places is clamped to 0..kPlaces; Rounded(2) turns 1.005 into 1.01 and -1.005 into -1.01.
    const Int128 step = pow10(kPlaces - qBound(0, places, kPlaces));
    return EditAmount(divRounded(units_, step) * step);
}

QString EditAmount::Text() const
{
    Int128 u = units_ < 0 ? -units_ : units_;
    QString whole;
    Int128 w = u / kScale;
    do {
        whole.prepend(QChar(u'0' + int(w % 10)));
        w /= 10;
    } while (w > 0);
    QString frac;
    Int128 f = u % kScale;
    for (int i = 0; i < kPlaces; ++i) {
        frac.prepend(QChar(u'0' + int(f % 10)));
        f /= 10;
    }
    while (frac.endsWith(u'0'))
        frac.chop(1);
    QString text = units_ < 0 ? QStringLiteral("-") + whole : whole;
    return frac.isEmpty() ? text : text + u'.' + frac;
}

double EditAmount::ToDouble() const
{
    double v = 0;
    ParseNumber(Text(), &v);
    return v;
}

// Truncates toward zero: 2.9 gives 2, and -2.9 gives -2.
qint64 EditAmount::ToWhole() const { return qint64(units_ / kScale); }

bool EditExpression::Parse(QStringView text, EditExpression *out)
{
    // Each step is optional spaces, one of = * + -, and an operand: "*1.1 + 2" gives (*, 1.1) then
    // (+, 2). The operand pattern also matches nothing, which EditAmount::Parse refuses, so "*"
    // alone fails.
    static const QRegularExpression step(QStringLiteral("\\s*([=*+-])\\s*([0-9]*(?:\\.[0-9]*)?)\\s*"));
    EditExpression e;
    const QString s = text.toString();
    qsizetype at = 0;
    while (at < s.size()) {
        const QRegularExpressionMatch m =
            step.match(s, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch() || m.capturedLength(0) == 0)
            return false;
        Step s{m.capturedView(1).at(0), {}};
        if (!EditAmount::Parse(m.capturedView(2), &s.operand))
            return false;
        e.steps_ << s;
        at = m.capturedEnd(0);
    }
    // An empty text adds no step and is refused here.
    if (e.steps_.isEmpty())
        return false;
    *out = e;
    return true;
}

std::optional<EditAmount> EditExpression::Apply(const std::optional<EditAmount> &old, bool *overflow) const
{
    *overflow = false;
    std::optional<EditAmount> v = old;
    for (const Step &s : steps_) {
        // '=' sets a value even on NULL, so "=10*2" on NULL gives 20, while "*2" gives NULL with
        // overflow false.
        if (s.op == u'=') {
            v = s.operand;
            continue;
        }
        if (!v)
            continue; // no value to change: stays NULL
        EditAmount r;
        const bool ok = s.op == u'*'   ? v->Multiply(s.operand, &r)
                        : s.op == u'+' ? v->Add(s.operand, &r)
                                       : v->Subtract(s.operand, &r);
        // A failed step returns no value with *overflow set, which tells it apart from a NULL
        // carried through.
        if (!ok) {
            *overflow = true;
            return std::nullopt;
        }
        v = r;
    }
    return v;
}

bool PriceRounding::Parse(QStringView text, PriceRounding *out)
{
    PriceRounding r;
    const QString t = text.trimmed().toString();
    if (t == u"0.01" || t == u"0.1" || t == u"1") {
        r.kind_ = Kind::Places;
        // "0.01" has size 4, so 2 places; "0.1" gives 1 and "1" gives 0.
        r.places_ = t == u"1" ? 0 : int(t.size()) - 2;
        *out = r;
        return true;
    }
    // An ending whose whole part starts with 0 ("0.5") reads as a step the
    // seller did not mean: refused.
    static const QRegularExpression ending(QStringLiteral("^((?:[1-9][0-9]{0,5})?)\\.[0-9]{1,2}$"));
    const QRegularExpressionMatch m = ending.match(t);
    if (!m.hasMatch() || !EditAmount::Parse(t, &r.offset_))
        return false;
    r.kind_ = Kind::Ending;
    // The period is 10 to the length of the whole part: "9.99" gives 10, "99.9" gives 100 and
    // ".99" gives 1.
    r.period_ = EditAmount::Whole(qint64(std::pow(10, m.capturedLength(1))));
    *out = r;
    return true;
}

bool PriceRounding::Apply(const EditAmount &value, EditAmount *out) const
{
    switch (kind_) {
    case Kind::None:
        *out = value.Rounded(2);
        return true;
    case Kind::Places:
        *out = value.Rounded(places_);
        return true;
    case Kind::Ending:
        break;
    }
    // The smallest offset + m × period (m ≥ 0) at or above the value.
    if (!(offset_ < value)) {
        *out = offset_;
        // A value at or below the offset gives the offset itself: 5 with ending 9.99 gives 9.99.
        return true;
    }
    EditAmount above;
    if (!value.Subtract(offset_, &above))
        return false;
    // m = ceil(above / period), period a whole power of ten.
    const qint64 period = period_.ToWhole();
    // With ending 9.99 and value 23.5, above is 13.51 and 13 / 10 = 1. Since 1×10 = 10 is below
    // 13.51, m becomes 2 and the result is 9.99 + 20 = 29.99.
    EditAmount whole = EditAmount::Whole(above.ToWhole() / period);
    EditAmount reached;
    if (!whole.Multiply(period_, &reached))
        return false;
    if (reached < above)
        whole = EditAmount::Whole(above.ToWhole() / period + 1);
    EditAmount step, result;
    if (!whole.Multiply(period_, &step) || !offset_.Add(step, &result))
        return false;
    *out = result;
    return true;
}

int AssistantTitleLength(const QString &title)
{
    int n = 0;
    for (qsizetype i = 0; i < title.size(); ++i) {
        const QChar c = title.at(i);
        if (c.isLowSurrogate())
            continue; // the second half of one character
        // ASCII counts 1, anything else 2, and a surrogate pair counts once: "ab中" is 4.
        n += c.unicode() < 0x80 ? 1 : 2;
    }
    return n;
}
