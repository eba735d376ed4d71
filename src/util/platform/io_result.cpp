#include "util/platform/io_result.h"

#include <cerrno>

namespace vrk1 {

std::string ErrorName(int err) {
  switch (err) {
    case ENOSPC:
      return "kein Platz auf dem Datentr\x84ger";
    case EDQUOT:
      return "Speicherkontingent ersch\x94pft";
    case EIO:
      return "Ein-/Ausgabefehler";
    case EACCES:
    case EPERM:
      return "keine Berechtigung";
    case EROFS:
      return "schreibgesch\x81tzt";
    case ENOENT:
      return "nicht vorhanden";
    case ENOTDIR:
      return "ein Teil des Pfades ist kein Ordner";
    case EISDIR:
      return "ist ein Ordner";
    case EEXIST:
      return "existiert bereits";
    case ENAMETOOLONG:
      return "Name zu lang";
    case EFBIG:
      return "Datei zu gro\xE1";
    default:
      return "Fehler " + std::to_string(err);
  }
}

std::optional<std::string> WriteFailureCause(int code) {
  switch (code) {
    case kIoDiskFull:
      return "Diskette/Platte voll";
    case kIoNameTooLong:
      return "Dateiname zu lang";
    case kIoAccessDenied:
      return "Zugriff verweigert (keine Schreibrechte, oder ein Ordner tr\x84gt den Namen der "
             "Datei)";
    case kIoWriteFault:
      return "Ein-/Ausgabefehler des Datentr\x84gers beim Schreiben";
    default:
      return std::nullopt;
  }
}

int IoResultFromErrno(int err, IoDirection direction) {
  switch (err) {
    case 0:
      return kIoOk;
    case ENOENT:
      return 2;
    case ENOTDIR:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EISDIR:  // a folder bears the file's name: it cannot be written there
      return kIoAccessDenied;
    case EROFS:
      return kIoWriteProtected;
    case ENAMETOOLONG:
      return kIoNameTooLong;
    case ENOSPC:
    case EDQUOT:
      return kIoDiskFull;
    case EIO:
      // Not "disk full": the device failed, which the user must be told as such.
      return direction == IoDirection::Read ? kIoReadError : kIoWriteFault;
    default:
      return direction == IoDirection::Read ? kIoReadError : kIoDiskFull;
  }
}

}  // namespace vrk1
