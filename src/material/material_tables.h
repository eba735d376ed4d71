#pragma once
// The record routines of the five material tables: each reads every field of the current
// row of the open table into the current material, or puts every field of the in-memory
// record into the table's record buffer, in field order. Texts come from the engine in
// the Windows set and are held in the OEM set, cut to their widths (trailing blanks
// dropped); numbers that do not read as numbers (blanks, letters) become 0, and a field
// that holds something other than blanks and no number is noted in the material's
// readRemarks ("C45: RM keine Zahl").
#include "dbf/table_browser.h"
#include "material/current_material.h"

namespace vrk1 {

// Field numbers of the keys.
inline constexpr int kGroupNoField = 1;      // vrk1typ
inline constexpr int kBaseGroupNoField = 4;  // vrk1base
inline constexpr int kIdentCodeField = 1;    // vrk1base and the dependent tables
inline constexpr int kBaseRmField = 5;       // vrk1base
inline constexpr int kBaseReField = 6;
inline constexpr int kBaseEField = 7;
inline constexpr int kBaseA5Field = 8;
inline constexpr int kBaseRhoField = 11;

void ReadGroupRecord(dbf::TableBrowser& table, CurrentMaterial& m);
void ReadBaseRecord(dbf::TableBrowser& table, CurrentMaterial& m);
// The base record of a row visited by a scan of the base table: every field, or only those
// the material list shows (ident code, name, material number, group, Rm, Re, Info 1; the
// others keep their values).
enum class BaseFields { All, Listed };
void ReadBaseRecord(const dbf::ScannedRecord& record, BaseRecord& base, BaseFields fields);
void ReadFatigueRecord(dbf::TableBrowser& table, CurrentMaterial& m);
// Single fields of a row visited by a scan, read as the record routines read them: the
// ident code (OEM, trailing blanks dropped), a whole number, a real.
std::string ScannedIdentCode(const dbf::ScannedRecord& record);
int64_t ScannedInt(const dbf::ScannedRecord& record, int n);
double ScannedReal(const dbf::ScannedRecord& record, int n);
void ReadChemRecord(dbf::TableBrowser& table, CurrentMaterial& m);
void ReadCompRecord(dbf::TableBrowser& table, CurrentMaterial& m);

void WriteGroupRecord(dbf::TableBrowser& table, const CurrentMaterial& m);
void WriteBaseRecord(dbf::TableBrowser& table, const CurrentMaterial& m);
void WriteFatigueRecord(dbf::TableBrowser& table, const CurrentMaterial& m);
void WriteChemRecord(dbf::TableBrowser& table, const CurrentMaterial& m);
void WriteCompRecord(dbf::TableBrowser& table, const CurrentMaterial& m);

// The sixth table, vrk1src: a row's source goes into the part its table kind names
// (false for a kind the program does not know); a part's row is written from the text.
bool ReadSourceRow(dbf::TableBrowser& table, SourceRecord& sources);
void WriteSourceRow(dbf::TableBrowser& table, const std::string& identCode, int part,
                    const std::string& text);

}  // namespace vrk1
