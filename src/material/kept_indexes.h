#pragma once
// Index files kept from one run to the next, so that a start finds the indexes of tables
// nobody changed since and reads only their headers and the keys it looks up.
//
// Each program builds its indexes in its own run folder (no other program writes them).
// A built index is noted with the identity its table had before the build; when the
// program ends, every noted index whose table still has that identity moves (a rename,
// never a copy) into the kept folder under a name made of the table's path and identity.
// A start claims such an index by moving it into its run folder, so no two programs ever
// share one, and only when the table still has the identity in the name: any write to a
// table, by this program or another, moves its times and leaves its old indexes unused.
//
// Borrows nothing; owns the noted list. Names are OEM text.
#include <optional>
#include <string>
#include <vector>

#include "util/platform/file_status.h"

namespace vrk1 {

class KeptIndexes {
 public:
  // folder: the kept folder; empty: nothing is kept or claimed.
  explicit KeptIndexes(std::string folder = {}) : folder_(std::move(folder)) {}
  KeptIndexes(const KeptIndexes&) = delete;
  KeptIndexes& operator=(const KeptIndexes&) = delete;
  ~KeptIndexes() { KeepAll(); }

  void SetFolder(std::string folder) { folder_ = std::move(folder); }

  // The identity of the table now; nothing when it cannot be had or the table was written
  // in the last two seconds (nothing is kept or claimed then).
  static std::optional<platform::FileIdentity> Identify(const std::string& table);
  // Moves the kept index of the table into place at path when one was made for the table
  // with the identity it has now; true when it did. Kept indexes of other states of the
  // table are removed.
  bool Claim(const std::string& table, const std::string& index, const std::string& path,
             const platform::FileIdentity& now);
  // Notes that the index at path was built from the table as it was when identified.
  void Note(const std::string& table, const std::string& index, const std::string& path,
            const platform::FileIdentity& before);
  // Keeps every noted index whose table still has the identity it was built from; the
  // list is empty afterwards.
  void KeepAll();

  // The kept file's name: the index name, then the table's path and identity as hashes.
  static std::string KeptName(const std::string& table, const std::string& index,
                              const platform::FileIdentity& identity);

 private:
  struct Noted {
    std::string table;
    std::string index;
    std::string path;
    platform::FileIdentity before;
  };
  void RemoveOtherStates(const std::string& table, const std::string& index,
                         const std::string& keep);

  std::string folder_;
  std::vector<Noted> noted_;
};

}  // namespace vrk1
