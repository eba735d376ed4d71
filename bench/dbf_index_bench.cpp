// Index and expression speed on the 1,000,000-record benchmark table that dbf_bench
// writes ($VRK1_BENCH_TABLE, default: vrk1-bench-base.dbf in the temporary folder; run
// dbf_bench first). The table is opened shared, as the program opens its tables.
// bench/index_bench.sh adds `LC_ALL=C sort --parallel=1` of the same keys.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "dbf/engine_errors.h"
#include "dbf/engine_settings.h"
#include "dbf/ndx_file.h"
#include "dbf/table_field_source.h"

namespace vrk1::dbf {
namespace {

std::string TablePath() {
  if (const char* path = std::getenv("VRK1_BENCH_TABLE")) return path;
  return (std::filesystem::temp_directory_path() / "vrk1-bench-base.dbf").string();
}

struct Shared {
  Shared() : context(errors) {
    context.settings.dateFormat = {5, true};
    table.emplace(*Open());
    fields.emplace(*table);
  }
  std::optional<TableFile> Open() {
    std::optional<TableFile> opened = TableFile::Open(context, TablePath(), {false, false});
    if (!opened || opened->RecordCount() < 1000000) {
      std::fprintf(stderr, "run dbf_bench first: it writes %s\n", TablePath().c_str());
      std::exit(1);
    }
    return opened;
  }
  IndexTable Table() { return {*table, *fields, TableLanguage::Oem}; }
  std::string IndexPath(const std::string& name) const { return TablePath() + "." + name + ".ndx"; }

  ErrorReporter errors;
  EngineContext context;
  std::optional<TableFile> table;
  std::optional<TableFieldSource> fields;
};

void BuildIndex(Shared& shared, const std::string& field) {
  if (!shared.table->FLock()) std::abort();
  if (!NdxFile::Build(shared.context, shared.Table(), shared.IndexPath(field), field)) std::abort();
  if (!shared.table->Unlock()) std::abort();
}

// IndexOn with a C(9) key: IDENT (unique, in record order) and MATNO (10,000 values).
void BM_IndexOn(benchmark::State& state, const char* field) {
  Shared shared;
  for (auto _ : state) BuildIndex(shared, field);
  state.SetItemsProcessed(int64_t{state.iterations()} * shared.table->RecordCount());
}

// Find of a random existing IDENT plus reading its record.
void BM_FindAndRead(benchmark::State& state) {
  Shared shared;
  const std::string path = shared.IndexPath("IDENT");
  if (!std::filesystem::exists(path)) BuildIndex(shared, "IDENT");
  std::optional<NdxFile> index =
      NdxFile::Open(shared.context, shared.Table(), path + (state.range(0) == 0 ? " NOCACHE" : ""));
  std::mt19937 random(42);
  std::uniform_int_distribution<uint32_t> pick(1, shared.table->RecordCount());
  // Warm: every node once in the cache.
  if (!index->First()) std::abort();
  while (!index->Eof()) {
    if (!index->Next()) std::abort();
  }
  // The texts are made beforehand: formatting them is not the engine's time.
  std::vector<std::string> texts(1 << 16);
  for (std::string& text : texts) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%09u", pick(random));
    text = digits;
  }
  size_t compared = 0;
  size_t next = 0;
  for (auto _ : state) {
    const std::string key = index->SearchKey(texts[next++ % texts.size()], false, &compared);
    if (!index->Seek(key, compared) || !index->Matches(key, compared)) std::abort();
    if (!shared.table->ReadRecord(index->RecNo())) std::abort();
    benchmark::DoNotOptimize(shared.table->Buffer().data());
  }
  state.SetItemsProcessed(state.iterations());
}

// Every record in index order (MATNO: the order differs from the record order).
void BM_IndexOrderWalk(benchmark::State& state) {
  Shared shared;
  const std::string path = shared.IndexPath("MATNO");
  if (!std::filesystem::exists(path)) BuildIndex(shared, "MATNO");
  std::optional<NdxFile> index = NdxFile::Open(shared.context, shared.Table(), path);
  for (auto _ : state) {
    if (!index->First()) std::abort();
    while (!index->Eof()) {
      if (!shared.table->ReadRecord(index->RecNo())) std::abort();
      if (!index->Next()) std::abort();
    }
  }
  state.SetItemsProcessed(int64_t{state.iterations()} * shared.table->RecordCount());
}

// A scan that visits every record, without and with a comparison filter.
void BM_Scan(benchmark::State& state) {
  Shared shared;
  std::optional<Expression> filter = AssignExpr(shared.context, *shared.fields, "RM > 1000");
  Evaluator evaluator(shared.context);
  const bool filtered = state.range(0) != 0;
  int64_t visible = 0;
  for (auto _ : state) {
    for (uint32_t n = 1; n <= shared.table->RecordCount(); ++n) {
      if (!shared.table->ReadRecord(n, ReadMode::Sequential)) std::abort();
      bool pass = true;
      if (filtered && !evaluator.Test(*filter, *shared.fields, &pass)) std::abort();
      visible += pass ? 1 : 0;
    }
  }
  benchmark::DoNotOptimize(visible);
  state.SetItemsProcessed(int64_t{state.iterations()} * shared.table->RecordCount());
}

BENCHMARK_CAPTURE(BM_IndexOn, IDENT, "IDENT")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_IndexOn, MATNO, "MATNO")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FindAndRead)
    ->ArgName("cache")
    ->Arg(1)
    ->Arg(0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_IndexOrderWalk)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Scan)
    ->ArgName("filtered")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
}  // namespace vrk1::dbf

BENCHMARK_MAIN();
