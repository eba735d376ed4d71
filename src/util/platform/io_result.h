#pragma once
// Result codes of text file operations, as the file error routines and their messages
// know them: 0 success, 2 not found, 3 no such folder, 4 too many open files, 5 access
// denied, 100 read error, 101 disk full or write error, 123 name too long, 150
// write-protected.

#include <string>

namespace vrk1 {

constexpr int kIoOk = 0;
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

// Turns an errno value into the code above. A read-only file system counts as
// write-protected so that the user is told to remove the protection.
int IoResultFromErrno(int err, IoDirection direction);

}  // namespace vrk1
