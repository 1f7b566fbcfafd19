#pragma once

namespace qos {

// A request to end the program (SIGTERM, as the desktop sends at logout or a service manager
// at stop, and SIGINT) quits the application's event loops instead of killing the process:
// the program leaves through its normal path, every open transaction rolled back by its guard
// and the database closed. Call once, after the application object is made.
void quitOnTerminateSignal();

// True once such a request has come: an event loop started after it (the main loop, after a
// dialog that it ended) is not to be entered.
bool terminateRequested();

}  // namespace qos
