#pragma once
// Result codes of text file operations, as the file error routines and their messages
// know them: 0 success, 2 not found, 3 no such folder, 4 too many open files, 5 access
// denied (also a folder where the file should be), 29 a write the device failed (an I/O
// error), 100 read error, 101 disk full, 123 name too long, 150 write-protected.

#include <optional>
#include <string>

namespace vrk1 {

constexpr int kIoOk = 0;
constexpr int kIoAccessDenied = 5;
constexpr int kIoWriteFault = 29;
constexpr int kIoReadError = 100;
constexpr int kIoDiskFull = 101;
constexpr int kIoBadNumericFormat = 106;
constexpr int kIoNameTooLong = 123;  // the DOS code of an invalid name
constexpr int kIoWriteProtected = 150;
constexpr int kIoDriveNotReady = 152;

enum class IoDirection { Read, Write };

// What an errno value means, in a few German words (OEM) for messages that name the cause
// ("kein Platz auf dem Datenträger", "Ein-/Ausgabefehler", "ist ein Ordner").
std::string ErrorName(int err);

// The cause of a failed write, in German (OEM), for the codes that tell one: a folder where
// the file should be and an I/O error are no full disk, and are not reported as one.
std::optional<std::string> WriteFailureCause(int code);

// Turns an errno value into the code above. A read-only file system counts as
// write-protected so that the user is told to remove the protection.
int IoResultFromErrno(int err, IoDirection direction);

}  // namespace vrk1
