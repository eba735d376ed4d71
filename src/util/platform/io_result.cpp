#include "util/platform/io_result.h"

#include <cerrno>

namespace vrk1 {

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
      return 5;
    case EROFS:
      return kIoWriteProtected;
    case ENAMETOOLONG:
      return kIoNameTooLong;
    case ENOSPC:
    case EDQUOT:
      return kIoDiskFull;
    default:
      return direction == IoDirection::Read ? kIoReadError : kIoDiskFull;
  }
}

}  // namespace vrk1
