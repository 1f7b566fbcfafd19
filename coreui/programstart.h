#pragma once
// The start of both programs: a second start of the program ends at once and silently (the
// single-instance lock of its mutex name), the splash, the program's window (made before the
// data module, shown after it), the data module and its connection, the event loop.
#include <QString>
#include <functional>

class QWidget;

struct ProgramStart {
  QString mutexName;                 // "zvquarrow", "zvquarrowtill"
  std::function<QWidget*()> window;  // makes the program's window, still hidden
  bool maximized = false;            // the window fills the screen
};

// The font both programs draw with, set on the application.
void setProgramFont();

// The program's exit status.
int runProgram(int argc, char** argv, const ProgramStart& start);
