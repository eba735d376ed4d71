#pragma once
// The index and expression commands of the table tool:
//   index FILE EXPR NDXFILE [UNIQUE] [DESCENDING]
//   find FILE NDXFILE KEY [--exact]      (exit 1 when not found)
//   list FILE [--index NDXFILE] [--filter EXPR]
//   eval FILE EXPR                       (record number and value per record)
// Expressions and keys are UTF-8 on the command line; records print as dump prints them.
#include <string>
#include <vector>

#include "dbf/engine_settings.h"

namespace vrk1::dbf::tool {

int IndexCommand(EngineContext& engine, const std::vector<std::string>& args);
int FindCommand(EngineContext& engine, const std::vector<std::string>& args);
int ListCommand(EngineContext& engine, const std::vector<std::string>& args);
int EvalCommand(EngineContext& engine, const std::vector<std::string>& args);

}  // namespace vrk1::dbf::tool
