// Program entry of the till.
#include "coreui/programstart.h"
#include "till/posmainform.h"

int main(int argc, char** argv) {
  return runProgram(argc, argv, {QStringLiteral("zvquarrowtill"), [] { return F_PosMainForm(); }, true});
}
