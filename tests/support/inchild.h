#pragma once
// Runs a check in a child process, for what it changes of the process (its file-size limit,
// its user): the child reports the first thing that is wrong, and the test fails with it.
#include <QString>
#include <functional>

void expectInChild(const std::function<QString()>& check);
