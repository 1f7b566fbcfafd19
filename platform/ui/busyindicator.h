#pragma once
// What the screen shows while a statement waits for another workstation's write lock: the
// wait cursor and a small note "正在等待其他工作站完成保存…" at the top of the active window.
// The wait happens inside a statement on the one GUI thread, so no events are processed: the
// note is painted at once and nothing else runs meanwhile.
class QWidget;

namespace qui {

// Makes the database layer's busy hook show and take away the indication.
void installBusyIndicator();

// Shows (true) or takes away (false) the indication; what the hook calls.
void showBusyWait(bool waiting);

// The note while it is shown (objectName "busyIndicator"), else null.
QWidget* busyIndicator();

}  // namespace qui
