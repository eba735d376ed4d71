#include "dbf/memo_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

#include "dbf/byte_order.h"
#include "util/code_pages.h"
#include "util/platform/io_result.h"
#include "util/platform/replacement.h"
#include "util/scope_exit.h"

namespace vrk1::dbf {
namespace {

using namespace memo_layout;

// A full medium is told apart from other write failures through the one errno table, so a
// quota counts as full here as it does for every other file.
int WriteCode(int error) {
  return IoResultFromErrno(error, IoDirection::Write) == kIoDiskFull ? code::kMediumFull
                                                                     : code::kMemoWriteError;
}

}  // namespace

MemoKind MemoKindFor(uint8_t tableVersion, uint8_t settingVersion) {
  for (uint8_t version : {tableVersion, settingVersion}) {
    if (version == 0x83) return MemoKind::Dbt3;
    if (version == 0x8B || version == 0x8C) return MemoKind::Dbt4;
    if (version == 0xF5) return MemoKind::Fpt;
  }
  return MemoKind::Dbt4;
}

const char* MemoExtension(MemoKind kind) {
  return kind == MemoKind::Fpt ? "fpt" : "dbt";
}

std::vector<uint8_t> MemoFile::EmptyHeader(MemoKind kind, int blockSize,
                                           const std::string& tableBaseName) {
  if (blockSize <= 0 || blockSize > 0xFFFF) blockSize = 512;
  std::vector<uint8_t> header;
  switch (kind) {
    case MemoKind::Dbt3:
      header.assign(kDbt3CreatedSize, 0);
      PutLe32(&header[kNextFree], 1);
      header[kDbt3HeaderSize] = kEndMarker;
      break;
    case MemoKind::Dbt4: {
      header.assign(kDbt4HeaderSize, 0);
      PutLe32(&header[kNextFree], 1);
      const size_t n = std::min(tableBaseName.size(), kDbt4NameSize);
      std::memcpy(&header[kDbt4Name], tableBaseName.data(), n);
      PutLe16(&header[kDbt4Marker], kDbt4MarkerValue);
      PutLe16(&header[kDbt4BlockSize], static_cast<uint32_t>(blockSize));
      break;
    }
    case MemoKind::Fpt:
      header.assign(kFptHeaderSize, 0);
      PutBe32(&header[kNextFree], static_cast<uint32_t>(511 / blockSize + 1));
      PutBe16(&header[kFptBlockSize], static_cast<uint32_t>(blockSize));
      break;
  }
  return header;
}

bool MemoFile::Create(ErrorReporter& errors, platform::FileSystem& files, const std::string& path,
                      MemoKind kind, int blockSize, const std::string& tableBaseName,
                      const std::string& callerTag) {
  const std::vector<uint8_t> header = EmptyHeader(kind, blockSize, tableBaseName);
  platform::Replacement file;
  int error = file.Begin(files, path, platform::Replacement::Links::Follow);
  if (error == 0) error = file.Written().WriteAt(0, header.data(), header.size());
  if (error == 0) error = file.Commit(platform::Replacement::Sync::Yes);
  if (error != 0) {
    errors.Report(DosCodeFromErrno(error, true),
                  "Cannot create memo file " + path + " [" + callerTag + "]");
    return false;
  }
  return true;
}

std::optional<MemoFile> MemoFile::Open(ErrorReporter& errors, platform::FileSystem& files,
                                       const std::string& path, MemoKind kind, int defaultBlockSize,
                                       bool readOnly) {
  std::unique_ptr<platform::File> file;
  if (int error = files.Open(
          path, readOnly ? platform::File::Mode::ReadOnly : platform::File::Mode::ReadWrite, &file);
      error != 0) {
    errors.Report(DosCodeFromErrno(error, false), "Memo-Datei nicht gefunden: " + path + " [USE]");
    return std::nullopt;
  }
  int blockSize = 512;
  if (kind != MemoKind::Dbt3) {
    uint8_t header[kDbt4HeaderSize] = {};
    const size_t need = kind == MemoKind::Dbt4 ? kDbt4HeaderSize : kEntryHeaderSize;
    size_t got = 0;
    const int error = file->ReadAt(0, header, need, &got);
    if (error != 0) {
      errors.Report(DosCodeFromErrno(error, false), "Memo-Datei nicht lesbar: " + path + " [USE]");
      return std::nullopt;
    }
    // The file is there but cannot hold its own header: damaged, not missing.
    if (got < need) {
      errors.Report(code::kUnexpectedEof, Oem("Memo-Datei beschädigt (") + std::to_string(got) +
                                              " statt " + std::to_string(need) +
                                              " Bytes Kopf): " + path + " [USE]");
      return std::nullopt;
    }
    blockSize = static_cast<int>(kind == MemoKind::Dbt4 ? GetLe16(&header[kDbt4BlockSize])
                                                        : GetBe16(&header[kFptBlockSize]));
    if (blockSize == 0) blockSize = defaultBlockSize > 0 ? defaultBlockSize : 512;
  }
  return MemoFile(errors, files, std::move(file), path, kind, blockSize);
}

std::optional<std::string> MemoFile::Read(int64_t block, uint32_t recordNo) const {
  std::string text;
  if (!ReadInPieces(block, recordNo, [&](std::string_view piece) {
        text += piece;
        return true;
      })) {
    return std::nullopt;
  }
  return text;
}

bool MemoFile::ReadInPieces(int64_t block, uint32_t recordNo,
                            const std::function<bool(std::string_view)>& piece) const {
  if (block == 0) return true;
  uint64_t size = 0;
  const auto readFailed = [&](int error) {
    errors_->Report(error != 0 ? DosCodeFromErrno(error, false) : code::kReadError,
                    "Datei:  " + path_ + " [ReadGroupHeader()]");
    return false;
  };
  if (int error = file_->Size(&size); error != 0) return readFailed(error);
  const auto badAddress = [&]() {
    errors_->Report(code::kBadMemoAddress, "Record # " + std::to_string(recordNo) + " [GetMemo]");
    return false;
  };
  if (block < 0 || static_cast<uint64_t>(block) >= size / static_cast<uint64_t>(blockSize_) + 1) {
    return badAddress();
  }
  const uint64_t position = static_cast<uint64_t>(block) * static_cast<uint64_t>(blockSize_);
  if (position >= size) return badAddress();
  uint8_t head[kEntryHeaderSize] = {};
  size_t got = 0;
  if (int error = file_->ReadAt(position, head, sizeof head, &got); error != 0) {
    return readFailed(error);
  }
  uint64_t start = position;
  uint64_t length = 0;
  bool terminated = false;  // dBASE III entries end at the first 0x1A
  if (kind_ == MemoKind::Fpt) {
    if (got < kEntryHeaderSize) return badAddress();
    start += kEntryHeaderSize;
    length = GetBe32(&head[kEntryLength]);
  } else if (got == kEntryHeaderSize && std::memcmp(head, kDbt4EntryMark, 4) == 0) {
    start += kEntryHeaderSize;
    const uint32_t stored = GetLe32(&head[kEntryLength]);
    length = stored >= kEntryHeaderSize ? stored - kEntryHeaderSize : 0;
  } else {
    terminated = true;
    length = size - position;
  }
  if (start + length > size) return badAddress();
  // A piece at a time: a text of hundreds of megabytes is never held whole here.
  std::string text(static_cast<size_t>(std::min<uint64_t>(length, kPieceBytes)), '\0');
  for (uint64_t at = start; at < start + length;) {
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(start + length - at, kPieceBytes));
    if (int error = file_->ReadAt(at, text.data(), wanted, &got); error != 0) {
      return readFailed(error);
    }
    std::string_view read(text.data(), got);
    const size_t end = terminated ? read.find(static_cast<char>(kEndMarker)) : read.npos;
    if (!piece(read.substr(0, end))) return false;
    if (end != read.npos || got < wanted) break;
    at += got;
  }
  return true;
}

std::optional<int64_t> MemoFile::Append(std::string_view text) {
  if (!file_->WaitLock(kLockOffset, 1, platform::File::LockKind::Write).Taken()) {
    errors_->Report(code::kMemoNotLockable, path_ + " [LockMemoPadAndSeekEOF]");
    return std::nullopt;
  }
  // Let go on every way out; an append that raised has reported its own failure.
  ScopeExit letGo([this] { (void)file_->Unlock(kLockOffset, 1); });
  if (!platform::StillNamed(*files_, *file_, path_)) {
    errors_->Report(code::kMemoNotLockable,
                    path_ + Oem(" wurde von einem anderen Programm ersetzt; Tabelle neu öffnen ") +
                        "[LockMemoPadAndSeekEOF]");
    return std::nullopt;
  }
  std::optional<int64_t> block = AppendLocked(text);
  letGo.Release();
  if (file_->Unlock(kLockOffset, 1) != 0 && block) {
    errors_->Report(code::kMemoNotUnlockable, path_ + " [UnlockMemo]");
    return std::nullopt;
  }
  return block;
}

std::optional<int64_t> MemoFile::AppendLocked(std::string_view text) {
  const auto bs = static_cast<uint64_t>(blockSize_);
  uint64_t size = 0;
  if (int error = file_->Size(&size); error != 0) {
    errors_->Report(DosCodeFromErrno(error, false), path_ + " [LockMemoPadAndSeekEOF]");
    return std::nullopt;
  }
  // A fresh dBASE III file ends with its marker at 512; the first entry overwrites it.
  uint64_t position = kind_ == MemoKind::Dbt3 && size == kDbt3CreatedSize
                          ? kDbt3HeaderSize
                          : (size + bs - 1) / bs * bs;
  if (position < bs) position = bs;  // never inside block 0, whatever the file held
  std::vector<uint8_t> entry;
  entry.reserve(text.size() + kEntryHeaderSize + 2);
  if (kind_ == MemoKind::Dbt4) {
    entry.assign(kDbt4EntryMark, kDbt4EntryMark + 4);
    entry.resize(kEntryHeaderSize);
    PutLe32(&entry[kEntryLength], static_cast<uint32_t>(text.size() + kEntryHeaderSize));
  } else if (kind_ == MemoKind::Fpt) {
    entry.resize(kEntryHeaderSize);
    PutBe32(&entry[0], kFptTextType);
    PutBe32(&entry[kEntryLength], static_cast<uint32_t>(text.size()));
  }
  entry.insert(entry.end(), text.begin(), text.end());
  if (kind_ == MemoKind::Dbt3) entry.insert(entry.end(), {kEndMarker, kEndMarker});
  // The tail is padded to a whole block so the next entry starts where next-free points.
  const uint64_t end = (position + entry.size() + bs - 1) / bs * bs;
  entry.resize(static_cast<size_t>(end - position), 0);
  if (int error = file_->WriteAt(position, entry.data(), entry.size()); error != 0) {
    errors_->Report(WriteCode(error), "Datei:  " + path_ + " [WriteGroupHeader()]");
    return std::nullopt;
  }
  uint8_t nextFree[4];
  if (kind_ == MemoKind::Fpt) {
    PutBe32(nextFree, static_cast<uint32_t>(end / bs));
  } else {
    PutLe32(nextFree, static_cast<uint32_t>(end / bs));
  }
  if (int error = file_->WriteAt(kNextFree, nextFree, sizeof nextFree); error != 0) {
    errors_->Report(WriteCode(error), "Datei:  " + path_ + " [UpdateMemoHeader()]");
    return std::nullopt;
  }
  return static_cast<int64_t>(position / bs);
}

}  // namespace vrk1::dbf
