#include "dbf/index_file_builds.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <optional>
#include <system_error>

#include "dbf/engine_errors.h"
#include "dbf/ndx_file.h"
#include "dbf/table_field_source.h"
#include "dbf/table_file.h"
#include "util/platform/freed_memory.h"

namespace vrk1::dbf {
namespace {

struct Failure {
  int code = 0;
  std::string detail;
};

Failure BuildOne(const EngineContext& shared, const IndexFileBuild& build, int atOnce) {
  ErrorReporter errors;
  errors.SetReporting(false);  // the calling thread reports, after all builds
  EngineContext engine(errors, nullptr, &shared.files);
  engine.settings = shared.settings;
  engine.settings.lockRetry = nullptr;  // asks the user: not from this thread
  engine.settings.indexSortMemory =
      shared.settings.indexSortMemory / static_cast<size_t>(2 * atOnce);
  engine.settings.indexSortHelpers = std::max(shared.settings.indexSortHelpers / atOnce, 1);
  const auto failed = [&errors] { return Failure{errors.LastError(), errors.FetchErrorDetail()}; };
  std::optional<TableFile> table =
      TableFile::Open(engine, build.table, {false, false, TableLanguage::Oem});
  if (!table) return failed();
  if (!table->FLock()) {
    errors.Report(code::kExclusiveRequired, "Index " + build.index + " [MakeIndex]");
    return failed();
  }
  const TableFieldSource fields(*table);
  const bool built = NdxFile::Build(engine, {*table, fields, TableLanguage::Oem, build.undeleted},
                                    build.index, build.expression);
  if (!table->Close() || !built) return failed();
  return {};
}

}  // namespace

bool BuildIndexFiles(EngineContext& engine, const std::vector<IndexFileBuild>& builds, int atOnce) {
  atOnce = std::clamp(atOnce, 1, static_cast<int>(std::max<size_t>(builds.size(), 1)));
  // The builds together take the sort memory of one: what earlier work freed goes first.
  platform::ReturnFreedMemory();
  // The builds of one table go one after the other (each locks its table), in one turn.
  std::vector<std::vector<size_t>> turns;
  for (size_t i = 0; i < builds.size(); ++i) {
    const auto same = std::find_if(turns.begin(), turns.end(), [&](const auto& turn) {
      return builds[turn.front()].table == builds[i].table;
    });
    if (same != turns.end()) {
      same->push_back(i);
    } else {
      turns.push_back({i});
    }
  }
  std::vector<Failure> failures(builds.size());
  std::atomic<size_t> next{0};
  const auto work = [&] {
    for (size_t t = next++; t < turns.size(); t = next++) {
      for (const size_t i : turns[t]) failures[i] = BuildOne(engine, builds[i], atOnce);
    }
  };
  std::vector<std::future<void>> helpers;
  for (int h = 1; h < atOnce; ++h) {
    try {
      helpers.push_back(std::async(std::launch::async, work));
    } catch (const std::system_error&) {
      break;  // no thread to be had: this one builds them all
    }
  }
  work();
  for (std::future<void>& helper : helpers) helper.get();
  for (const Failure& failure : failures) {
    if (failure.code != 0) {
      engine.errors.Report(failure.code, failure.detail);
      return false;
    }
  }
  return true;
}

}  // namespace vrk1::dbf
