#pragma once
// The handler box of the accounts dialogs (comUser, keyed by u_sn).
#include <QString>

class QComboBox;

// The key of the handler chosen in the box; empty when there is none, after "经办人不能为空！"
// was shown and the focus put on the box.
QString chosenHandler(QComboBox* box);
