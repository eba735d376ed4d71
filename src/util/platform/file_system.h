#pragma once
// The file system as the program sees it: open files with positioned reads and writes,
// byte-range locks and mappings, and the folder operations. Every call that changes the
// disk or a lock goes through a FileSystem: the engine's through the one it is given
// (EngineContext::files), every other one through LocalFiles() or one a caller hands in.
// PosixFileSystem (posix_file_system.h) is the operating system's, MemoryFileSystem
// (memory_file_system.h) one for fuzzers and tests that need no disk, FaultFileSystem
// (fault_file_system.h) puts faults in the way of another.
//
// Every call answers its error as a value, leveldb's Status way, and nothing is left in
// the global errno for a caller to read: an int that is 0 or the errno value, or for the
// locks a LockResult, which also tells a lock held elsewhere (a result, not an error).
// Names are OEM text.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vrk1::platform {

// What tells one state of a file from another: which file it is (device and inode: a
// replacement by rename is another file under the same name), its size and its last
// change (a write moves the times).
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  uint64_t size = 0;
  int64_t modifiedNs = 0;
  int64_t changedNs = 0;
  bool operator==(const FileIdentity&) const = default;
  bool SameFile(const FileIdentity& other) const {
    return device == other.device && inode == other.inode;
  }
};

// What a lock call answers: taken, held by another open file (busy; a result, not an
// error), or failed with the errno value (no locks left, an I/O error, a fault put in
// the way), which the caller reports.
class [[nodiscard]] LockResult {
 public:
  // error: 0 taken, EAGAIN held elsewhere, anything else a failure.
  explicit LockResult(int error = 0) : error_(error) {}
  bool Taken() const { return error_ == 0; }
  bool Busy() const { return error_ == EAGAIN; }
  bool Failed() const { return !Taken() && !Busy(); }
  int Error() const { return error_; }

 private:
  int error_;
};

// One open file. Locks belong to the open file, so two opens in one program exclude each
// other as two programs do.
class File {
 public:
  enum class Mode { ReadWrite, ReadOnly, Create };  // Create truncates an existing file
  enum class LockKind { Read, Write };

  virtual ~File() = default;

  // Reads up to size bytes; *got receives the count (short at the end of the file).
  [[nodiscard]] virtual int ReadAt(uint64_t offset, void* data, size_t size, size_t* got) const = 0;
  // One field of a run of records: of each of count records of record.length bytes from
  // offset on, the field.length bytes at field.offset, one after the other into data;
  // *got receives the records read (short at the end of the file). A mapped file copies
  // only the fields; others read the records and pick the fields out.
  struct Stretch {
    size_t offset;
    size_t length;
  };
  [[nodiscard]] virtual int ReadField(uint64_t offset, Stretch record, Stretch field, size_t count,
                                      void* data, size_t* got) const;
  [[nodiscard]] virtual int WriteAt(uint64_t offset, const void* data, size_t size) = 0;
  [[nodiscard]] virtual int Size(uint64_t* size) const = 0;
  [[nodiscard]] virtual int Truncate(uint64_t size) = 0;
  [[nodiscard]] virtual int Sync() = 0;
  // The identity of the open file, whatever name it has now.
  [[nodiscard]] virtual int Identify(FileIdentity* identity) const = 0;
  // A hint that the file is read much and written little (reads may then be served from
  // a mapping).
  virtual void MapForReading() = 0;
  // True when reads of the range cost no system call (a mapping, or memory).
  virtual bool Maps(uint64_t offset, size_t size) const = 0;
  // Asks for the bytes of a range to be fetched for a read soon to come; a hint only
  // (nothing where reads are not mapped, never a fault).
  virtual void Prefetch(uint64_t offset, size_t size) const = 0;
  // The first size bytes for reading and writing, shared with every open of the file (the
  // file grown to size when it is shorter), valid while this file is open; nullptr when
  // that fails.
  virtual void* MapShared(size_t size) = 0;

  // One attempt; busy when another open file holds a conflicting lock.
  virtual LockResult TryLock(uint64_t offset, uint64_t length, LockKind kind) = 0;
  // Waits for the range; for short critical sections only.
  virtual LockResult WaitLock(uint64_t offset, uint64_t length, LockKind kind) = 0;
  [[nodiscard]] virtual int Unlock(uint64_t offset, uint64_t length) = 0;
};

struct DirectoryEntry {
  std::string name;
  bool folder = false;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  [[nodiscard]] virtual int Open(const std::string& path, File::Mode mode,
                                 std::unique_ptr<File>* file) = 0;
  virtual bool Exists(const std::string& path) = 0;
  // Creates the empty file path, failing with EEXIST when there is one already, so that
  // the name is claimed atomically.
  [[nodiscard]] virtual int CreateNew(const std::string& path) = 0;
  [[nodiscard]] virtual int Remove(const std::string& path) = 0;
  // Makes the folder path (0777 less the umask); its parent must exist. EEXIST when the
  // name is taken.
  [[nodiscard]] virtual int MakeFolder(const std::string& path) = 0;
  // Removes the empty folder path.
  [[nodiscard]] virtual int RemoveFolder(const std::string& path) = 0;
  // Puts the folder's entries on the disk: what was made, renamed or removed in it
  // survives a power loss once this answers 0 (as Sync does for a file's bytes).
  [[nodiscard]] virtual int SyncFolder(const std::string& path) = 0;
  // Renames from to to, over a file there.
  [[nodiscard]] virtual int Rename(const std::string& from, const std::string& to) = 0;
  // The entries of folder other than "." and "..".
  [[nodiscard]] virtual int List(const std::string& folder,
                                 std::vector<DirectoryEntry>* entries) = 0;
  // Free bytes where path's folder lies; nothing when unknown.
  virtual std::optional<uint64_t> FreeBytes(const std::string& path) = 0;
  // A file without a name for scratch data, gone when its last open closes.
  [[nodiscard]] virtual int OpenTemporary(std::unique_ptr<File>* file) = 0;
  // Gives the file to what a replaced file had: the group, the permission bits and the
  // access ACL of from (nothing when from does not exist). A group the user may not give
  // is left as it is.
  [[nodiscard]] virtual int KeepAttributes(const std::string& from, const std::string& to) = 0;
  // The regular file a symbolic link named path leads to; path itself otherwise.
  virtual std::string LinkedFile(const std::string& path) = 0;
  // The identity of the file path leads to.
  [[nodiscard]] virtual int Identify(const std::string& path, FileIdentity* identity) = 0;
};

// Whether path still names the open file: false once another file took its name (a
// rename over it, as a pack or an index build puts its new file in place) or the name is
// gone. A program that waited for a lock on a file it opened by name asks this before it
// trusts what it locked.
bool StillNamed(FileSystem& files, const File& file, const std::string& path);

// The operating system's file system, as every program uses it; in builds with fault
// injection the environment variable VRK1_FAULT may put faults in its way
// (fault_file_system.h).
FileSystem& LocalFiles();

}  // namespace vrk1::platform
