#pragma once
// The material database: the five material tables reached through the table browser,
// one table open at a time. Finds the database folder (asking for it when the tables are
// not there), works on a copy in the temporary folder when the database folder or file
// cannot be written, builds the index files in the temporary folder, reads the rows of
// the current material and writes them back.
//
// Indexes of tables nobody changed are kept from one run to the next (kept_indexes.h), so a
// start reads the index headers and the keys it looks up, not the tables.
//
// Borrows the browser, settings, prompts, prompt state and remarks, which must outlive it.
// Every operation that opens a table closes it before it returns, except
// OpenMaterialTable itself. An operation that fails has reported why.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/table_browser.h"
#include "material/current_material.h"
#include "material/kept_indexes.h"
#include "util/outcome.h"
#include "util/prompt_state.h"
#include "util/prompts.h"
#include "util/remarks_list.h"
#include "util/settings.h"

namespace vrk1 {

// Table kinds; the base table is opened in group order (2) or ident-code order (6).
namespace table_kind {
constexpr int kGroups = 1;
constexpr int kBase = 2;
constexpr int kFatigue = 3;
constexpr int kChem = 4;
constexpr int kComp = 5;
constexpr int kBaseByIdent = 6;
constexpr int kFirst = 1;
constexpr int kLast = 6;
// The sources of the values (vrk1src) and the size classes (vrk1dim): optional, so outside
// the kinds every catalogue has.
constexpr int kSources = 7;
constexpr int kSizes = 8;
}  // namespace table_kind

// "vrk1typ" ... "vrk1base"; the file is the name + ".dbf".
std::string MaterialTableName(int kind);
// "vrk1typ" ... "vrk1bas1"; the file is the name + ".ndx".
std::string MaterialIndexName(int kind);
// The field the index of the kind is built on (4 for kind 2, else 1).
int MaterialKeyField(int kind);

inline constexpr const char* kWriteTestFile = "TEST.$$$";
inline constexpr const char* kWriteTestLine = "DBF Write Check";
inline constexpr int kDbfFolderLength = 60;
// The code of SelectMaterial's failure when no material holds the ident code: the one
// failure it leaves to the caller to report.
inline constexpr int kNoSuchMaterial = -1;

class MaterialDatabase {
 public:
  MaterialDatabase(dbf::TableBrowser& table, Settings& settings, Prompts& prompts,
                   PromptState& flags, RemarksList& remarks);

  dbf::TableBrowser& Table() { return table_; }

  // Opens the table of the kind with its index as the order; rebuildIndex builds the
  // index even when its file exists. Failed when the table cannot be had. Giving up on
  // the folder prompt ends the program: ProgramEnd{0} is raised.
  Outcome OpenMaterialTable(int kind, bool rebuildIndex);
  void CloseMaterialTable();
  // The path of the table file in use (the database folder's or the working copy).
  const std::string& TablePath() const { return tablePath_; }
  // Whether the table in use is a working copy in the temporary folder.
  bool UsesWorkingCopy() const { return workingCopy_; }

  // Record n; beyond the end: the remark "DBF #n not found." and the last record.
  void GoToRow(int64_t n);
  bool FindKey(std::string_view key);
  // Reads the group and the dependent rows of the base record in memory. A group missing
  // from vrk1typ marks the material invalid and fails.
  Outcome ReadCurrentMaterial(CurrentMaterial& material);
  // Writes the record of the kind back to its row, or appends a dependent row the
  // material did not have yet (and from then on knows it). Failed when nothing was
  // written: no table, a locked row, or a row that no longer holds the key in memory
  // (the table was packed or changed by another program).
  // rowKey is the ident code the row holds when the material's was changed in memory.
  Outcome WriteMaterialTable(int kind, CurrentMaterial& material, std::string_view rowKey = {});
  // Flags the current row of the open table deleted, after checking that it still holds
  // the key expected (the ident code, or the group number for groups).
  Outcome MarkDeleted(std::string_view expectedKey);
  // The message for a row another program holds locked.
  Outcome ReportLockFailure();
  // Writes the material's sources: each part's row is replaced, or appended when the
  // part has a text and no row yet. A catalogue without the source table gets one.
  // rowKey as for WriteMaterialTable.
  Outcome WriteSources(CurrentMaterial& material, std::string_view rowKey = {});
  // Whether the database folder holds the source table; without it no source is known.
  bool SourceTableExists() const;
  // Whether the database folder holds the optional table of the kind (sources, sizes).
  bool OptionalTableExists(int kind) const;
  // Rebuilds the indexes of all six kinds, and those of the source and size tables when
  // there are; materials, when given, receives the materials of the base table not marked
  // deleted.
  Outcome RebuildIndexes(uint32_t* materials = nullptr);

  // Failed, with a message naming the temporary folder, when the program has no run
  // folder.
  Outcome RunFolderReady();
  // The path of a file of this program's own in the run folder.
  std::string RunFolderFile(const std::string& name) const;

  // Selects the material with the ident code through the base table in ident-code order
  // and reads its dependent rows; failed with kNoSuchMaterial, not reported, when there is
  // no such material, or reported when its rows cannot be read.
  Outcome SelectMaterial(std::string_view identCode, CurrentMaterial& material);

  // The size class of every material that has one, by ident code (none without vrk1dim).
  Result<std::map<std::string, SizeClass>> ReadAllSizeClasses();

 private:
  // The path of the table file after the folder checks; raises ProgramEnd when the user
  // gives up on the folder.
  std::string FindTableFile(const std::string& fileName);
  Outcome OpenWritable(const std::string& fileName);
  // Opens the table of the kind in record order.
  Outcome OpenWithoutIndex(int kind);
  Outcome UseIndex(int kind, bool rebuild);
  // The state of the open table an index is built for; nothing when the table was changed
  // moments ago (a change in the same step of the file times would not show).
  std::optional<platform::FileIdentity> TableState() const;
  // Builds the index of the open table of the kind and notes the state it is built for.
  bool BuildOwnIndex(int kind, const std::string& path);
  void Remember(const std::string& index, const std::optional<platform::FileIdentity>& state);
  // The program's own write moved the open table on (a working copy's source does not
  // tell): its indexes are built anew at their next use.
  void ForgetIndexesOfOpenTable();
  // Done when the current row holds the key; otherwise reported.
  Outcome RowHoldsKey(int kind, std::string_view key);
  std::string KeyOf(int kind, const CurrentMaterial& material) const;
  // Reads the rows of the source table that belong to the material; none without it.
  Outcome ReadSources(CurrentMaterial& material);
  Outcome CreateSourceTable();
  // Reads the material's size class and its grade's rows in the other classes (size_classes.cpp);
  // no class without the size table.
  Outcome ReadSizeClasses(CurrentMaterial& material);
  // Opens the source table and checks its layout against the one this program writes;
  // another layout is reported and leaves no table open.
  Outcome OpenSourceTable();

  dbf::TableBrowser& table_;
  Settings& settings_;
  Prompts& prompts_;
  PromptState& flags_;
  RemarksList& remarks_;
  int openKind_ = 0;          // kind of the open table, 0 when none
  std::string tablePath_;     // file in use
  std::string sourcePath_;    // the database folder's file it was found as
  bool workingCopy_ = false;  // tablePath_ lies in the temporary folder
  // The table state each index file of the run folder was built for (or claimed for,
  // walked whole): the index is used only while its table is in that state.
  struct BuiltFor {
    std::string table;
    platform::FileIdentity state;
  };
  std::map<std::string, BuiltFor> builtFor_;
  // Indexes of unchanged tables kept for the next start (the last member: it keeps them
  // when the database goes).
  KeptIndexes kept_;
  // Remarks on indexes rebuilt since the last material was read; that read takes them.
  std::vector<std::string> indexRemarks_;
};

}  // namespace vrk1
