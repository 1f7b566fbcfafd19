// Program entry of the back office.
#include "coreui/programstart.h"
#include "shell/mainform.h"

int main(int argc, char** argv) {
  return runProgram(argc, argv, {QStringLiteral("zvquarrow"), [] { return F_MainForm(); }, false});
}
