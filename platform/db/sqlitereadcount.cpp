/*
 * Puts a layer over the system's SQLite file access that calls a listener before each read of a
 * main database file. Opening a file places the system's own file object behind a CountingFile and
 * gives the engine a method table that forwards to that object; only the read method does more
 * than forward. The listener is found through a thread-local pointer, which ReadCounting sets for
 * its scope and puts back afterwards. A read is therefore told to the innermost scope of the
 * thread that does the reading.
 */
#include "platform/db/sqlitereadcount.h"

#include <sqlite3.h>

namespace qdb {
namespace {

// Points at the onRead_ of a living ReadCounting and owns nothing; null means that nobody listens.
// Being one per thread, it needs no lock.
thread_local const std::function<void()>* tlsOnRead = nullptr;

// Our file: the methods below in front, the system's own file right behind it.
struct CountingFile {
  // Must stay the first member: the engine knows the file only as an sqlite3_file*, and the casts
  // back to CountingFile rely on both having the same address.
  sqlite3_file base;
  bool database;
  // The memory behind this object exists because szOsFile asks the engine for both sizes. With
  // 8-byte pointers a CountingFile takes 16 bytes, so the system's file begins at byte 16.
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<CountingFile*>(f)->real(); }

// The default layer, looked up at each call. It stays the system's because readCountingVfs
// registers ours as not the default; otherwise each forwarded call would come back here without
// end.
sqlite3_vfs* system() { return sqlite3_vfs_find(nullptr); }

int countingRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  // The listener runs before the read, so a read that then fails has been told too. Journals and
  // temporary files have `database` false and pass in silence.
  if (reinterpret_cast<CountingFile*>(f)->database && tlsOnRead) {
    try {
      (*tlsOnRead)();
    } catch (...) {
      return SQLITE_IOERR_READ;  // nothing may leave through the engine
    }
  }
  return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
}

// The entries stand in the order of sqlite3_io_methods. The 3 announces the shared-memory and the
// fetch methods, and they forward without a test, so the system's files must have them as well.
const sqlite3_io_methods kCountingMethods = {
    3,
    [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); },
    countingRead,
    [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xWrite(real(f), b, n, o); },
    [](sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); },
    [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); },
    [](sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); },
    [](sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); },
    [](sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); },
    [](sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); },
    [](sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); },
    [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
    [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
    [](sqlite3_file* f, int region, int size, int extend, void volatile** p) {
      return real(f)->pMethods->xShmMap(real(f), region, size, extend, p);
    },
    [](sqlite3_file* f, int offset, int n, int flags) {
      return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
    },
    [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); },
    [](sqlite3_file* f, int remove) { return real(f)->pMethods->xShmUnmap(real(f), remove); },
    [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return real(f)->pMethods->xFetch(real(f), o, n, p); },
    [](sqlite3_file* f, sqlite3_int64 o, void* p) { return real(f)->pMethods->xUnfetch(real(f), o, p); },
};

int countingOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  auto* file = reinterpret_cast<CountingFile*>(f);
  // Null until the system's open has left methods, so that the engine won't call xClose on a file
  // that never opened.
  file->base.pMethods = nullptr;
  file->database = (flags & SQLITE_OPEN_MAIN_DB) != 0;
  const int rc = system()->xOpen(system(), name, file->real(), flags, outFlags);
  // The engine closes what it opened only through methods it was given.
  if (file->real()->pMethods) file->base.pMethods = &kCountingMethods;
  return rc;
}

sqlite3_vfs makeCountingVfs() {
  sqlite3_vfs* s = system();
  sqlite3_vfs v{};
  v.iVersion = 2;
  // Room for our part and the system's file in the one block the engine allocates for each open
  // file.
  v.szOsFile = int(sizeof(CountingFile)) + s->szOsFile;
  v.mxPathname = s->mxPathname;
  v.zName = "quarrow-read-counting";
  v.xOpen = countingOpen;
  // Here and below the system's methods get their own sqlite3_vfs instead of ours, since they may
  // read private data from it.
  v.xDelete = [](sqlite3_vfs*, const char* name, int sync) { return system()->xDelete(system(), name, sync); };
  v.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
    return system()->xAccess(system(), name, flags, out);
  };
  v.xFullPathname = [](sqlite3_vfs*, const char* name, int n, char* out) {
    return system()->xFullPathname(system(), name, n, out);
  };
  v.xDlOpen = [](sqlite3_vfs*, const char* name) { return system()->xDlOpen(system(), name); };
  v.xDlError = [](sqlite3_vfs*, int n, char* out) { system()->xDlError(system(), n, out); };
  v.xDlSym = [](sqlite3_vfs*, void* h, const char* sym) { return system()->xDlSym(system(), h, sym); };
  v.xDlClose = [](sqlite3_vfs*, void* h) { system()->xDlClose(system(), h); };
  v.xRandomness = [](sqlite3_vfs*, int n, char* out) { return system()->xRandomness(system(), n, out); };
  v.xSleep = [](sqlite3_vfs*, int micro) { return system()->xSleep(system(), micro); };
  v.xCurrentTime = [](sqlite3_vfs*, double* out) { return system()->xCurrentTime(system(), out); };
  v.xGetLastError = [](sqlite3_vfs*, int n, char* out) { return system()->xGetLastError(system(), n, out); };
  v.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* out) { return system()->xCurrentTimeInt64(system(), out); };
  return v;
}

}  // namespace

const char* readCountingVfs() {
  // Static because the engine keeps the pointer after registering, and so that the registration
  // runs once, even with several threads calling. After a failed registration the result is null,
  // which sqlite3_open_v2 takes as the default layer: the connection works, its reads untold.
  static sqlite3_vfs vfs = makeCountingVfs();
  static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
  return registered ? vfs.zName : nullptr;
}

ReadCounting::ReadCounting(std::function<void()> onRead) : onRead_(std::move(onRead)), outer_(tlsOnRead) {
  // An empty onRead silences an outer listener for this scope. The pointer leads into this very
  // object, which is why it can't be copied.
  tlsOnRead = onRead_ ? &onRead_ : nullptr;
}

// Scopes must end in the reverse order of their start, on the thread that started them, as local
// variables do; otherwise the pointer could be left at a destroyed listener.
ReadCounting::~ReadCounting() { tlsOnRead = outer_; }

}  // namespace qdb
