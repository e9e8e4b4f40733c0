#pragma once
#include <QString>
#include <QStringList>

#include "common/types.h"

// An id list as it goes into an "in (...)" condition: decimal integers
// joined by "," without spaces. Built from integers only, so it can never
// carry anything but digits, signs and commas.
inline QString IdListText(const TIntegerArray &ids)
{
    QStringList parts;
    parts.reserve(ids.size());
    for (int id : ids)
        parts << QString::number(id);
    return parts.join(u',');
}
