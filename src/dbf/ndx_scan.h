#pragma once
// Computing the key of every record of a table for an index build, front to back.
#include <cstdint>
#include <functional>
#include <string>

#include "dbf/ndx_file.h"

namespace vrk1::dbf {

// Called with each record's stored key; false stops the scan (after a report).
using KeySink = std::function<bool(const std::string& key, uint32_t recNo)>;

// When the key is an expression over fields of this table only, the file is read in
// large blocks directly and only the fields the expression reads are converted to the
// memory character set; otherwise (key makers, fields of other work areas) records are
// read one by one through the table. The table must not change meanwhile (the builder
// holds it exclusive or file-locked). Counts the records not deleted into
// table.undeleted when that is set. false after a reported failure.
bool ScanKeys(EngineContext& engine, const IndexTable& table, IndexKey& key, const KeySink& sink);

}  // namespace vrk1::dbf
