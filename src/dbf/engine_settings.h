#pragma once
// Engine-wide settings and the context every table operation runs in. The program owns
// one EngineContext; tables borrow it and it must outlive them.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "dbf/engine_dates.h"
#include "dbf/engine_errors.h"
#include "dbf/engine_popups.h"
#include "util/platform/posix_file_system.h"

namespace vrk1::dbf {

struct EngineSettings {
  uint8_t tableVersion = 0x8B;   // version byte of created tables with memo fields
  int memoBlockSize = 512;       // block size of memo files created with a table
  bool sharedMode = true;        // byte-range locks for tables not opened exclusive
  bool flushAfterWrite = false;  // header update and flush after every record write
  int lockAttempts = 1;
  int lockRetryDelayMs = 0;
  // How long opening a table (and switching it to exclusive for a pack) waits while
  // another program holds it the other way, before 32 is reported: an index build, a pack
  // or another program's open lasts a moment, and must not fail the command beside it.
  int openWaitMs = 2000;
  int maxRecordLocks = 0;       // 0: no limit
  bool fixRecordCount = false;  // recompute the record count from the file size on open
  // Bytes of sorted key runs an index build keeps in memory; runs beyond them go to a
  // temporary file.
  size_t indexSortMemory = size_t{64} << 20;
  // Threads that sort the key pools of an index build beside the one that reads the table
  // (0: the reading thread sorts them itself). The index is the same either way.
  int indexSortHelpers = 2;
  // Index builds for the program's own use, in its run folder, which a crash takes with
  // it: the old file is written over in place (its pages and disk blocks used again, the
  // header last) and nobody waits for the disk. Otherwise an index is written beside the
  // old one, synced, and renamed into place when whole.
  bool privateIndexes = false;
  // US dates and "." until a program takes the user's locale (UseLocaleOfEnvironment), so
  // that an engine made in a test or a tool does not depend on the environment.
  DateFormat dateFormat{0, true};
  char decimalSeparator = '.';
  char logicalTrue = 'Y';  // letters for logical values shown as text
  char logicalFalse = 'N';
  // Asked after the last failed attempt of a lock; true starts the attempts again.
  std::function<bool(const std::string& fileName)> lockRetry;

  // The date format and decimal separator of the user's locale (LC_ALL, LC_TIME, LANG);
  // each program calls it once at start.
  void UseLocaleOfEnvironment() {
    dateFormat.kind = DateKindFromEnvironment();
    decimalSeparator = DecimalSeparatorForKind(dateFormat.kind);
  }
};

// Every file the engine opens, creates, renames or removes goes through files: the
// operating system's unless another file system is given (a fuzzer's in memory).
struct EngineContext {
  explicit EngineContext(ErrorReporter& reporter, PopupFactory* popupFactory = nullptr,
                         platform::FileSystem* fileSystem = nullptr)
      : errors(reporter),
        popups(popupFactory != nullptr ? *popupFactory : noPopups),
        files(fileSystem != nullptr ? *fileSystem : platform::LocalFiles()) {}
  EngineContext(const EngineContext&) = delete;
  EngineContext& operator=(const EngineContext&) = delete;

  ErrorReporter& errors;
  EngineSettings settings;
  NoPopups noPopups;
  PopupFactory& popups;
  platform::FileSystem& files;
};

}  // namespace vrk1::dbf
