#pragma once
// The marks a connection to a database file holds (Backend::holdMark): one byte each of a small
// file beside the database ("<file>-marks"), locked for reading by every connection that holds
// the mark. A byte locked by another connection is a mark held elsewhere.
//
// The locks are open file description locks, as the writers' turn's are: they tell apart two
// connections of one program, and the system releases them when a program ends, however it ends.
#include <QString>

namespace qdb {

class FileMarks {
 public:
  FileMarks() = default;
  ~FileMarks();
  FileMarks(const FileMarks&) = delete;
  FileMarks& operator=(const FileMarks&) = delete;

  static QString lockFilePath(const QString& databasePath);

  // Opens, creating it when missing, the file beside the database. False when that can't be
  // done (a folder we may not write): no mark is held then, and none is seen.
  bool open(const QString& databasePath);
  void close();
  bool isOpen() const { return fd_ >= 0; }

  void hold(int space, int key);
  void drop(int space, int key);
  bool heldElsewhere(int space, int key) const;

 private:
  int fd_ = -1;
};

}  // namespace qdb
