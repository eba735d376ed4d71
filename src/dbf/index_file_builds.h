#pragma once
// Index files of several tables built side by side, one table per thread: the reading,
// keying and writing of an index keeps one core busy for most of its time, and a machine
// has more than one.
//
// Each build runs on an engine of its own (its own error reporter, a copy of the given
// engine's settings, no popups and no lock prompts; the builds together keep half the
// sorted keys in memory that one build would, for the program's own data beside them) and
// opens its table on its own, shared, with the file lock that any index build takes. The
// given engine's file system is used from every thread at once, as the operating
// system's may be.
#include <cstdint>
#include <string>
#include <vector>

#include "dbf/engine_settings.h"

namespace vrk1::dbf {

struct IndexFileBuild {
  std::string table;       // the table file
  std::string expression;  // the key
  std::string index;       // the index file made or replaced
  // Set: receives the table's records not marked deleted, counted on the way.
  uint32_t* undeleted = nullptr;
};

// Builds every index, up to atOnce at a time; the indexes of one table one after the other
// (each build locks its table). False when one failed: the first failure in
// the builds' order is reported to engine.errors (the others are dropped); the indexes
// built stay.
bool BuildIndexFiles(EngineContext& engine, const std::vector<IndexFileBuild>& builds, int atOnce);

}  // namespace vrk1::dbf
