#pragma once
#include <QString>

// Shows rightRefusalText (core/rights.h) of the command titled "系统提示" with the
// information icon.
void showRightRefusal(const QString& command);
