#pragma once
#include <QFont>

// The windows' font: 宋体 where it is installed, else the CJK font the
// system offers for Chinese text.
QFont UiFont(int pointSize = 9);
