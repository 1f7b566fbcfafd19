#pragma once
// A file layer over the system's own that tells a listener of each read from a database file,
// so that a job made of one long statement (the check of a whole file) can show its progress.
#include <functional>

namespace qdb {

// The name to open a connection with (sqlite3_open_v2's last argument) for its reads to be
// told; registered with the engine on first use.
const char* readCountingVfs();

// While in scope, the reads from the database files of connections opened through
// readCountingVfs on this thread are told to `onRead`, one call per read. An exception from
// it fails the read, and with it the statement reading.
class ReadCounting {
 public:
  explicit ReadCounting(std::function<void()> onRead);
  ~ReadCounting();
  ReadCounting(const ReadCounting&) = delete;
  ReadCounting& operator=(const ReadCounting&) = delete;

 private:
  std::function<void()> onRead_;
  const std::function<void()>* outer_;
};

}  // namespace qdb
