#pragma once
#include <QString>

// The member level (jxc_hyfl.hl_sn) whose points range holds the points, bounds included;
// "100001", the built-in level, when none does.
QString memberLevelForPoints(const QString& points);
