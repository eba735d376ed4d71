// Scans and appends over a table of 1,000,000 records in the layout of the material base
// table. The table is written once to $VRK1_BENCH_TABLE (default: a file in the temporary
// folder) and kept, so the peer timings of scripts/bench-dbf.sh read the same file.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "dbf/engine_errors.h"
#include "dbf/engine_settings.h"
#include "dbf/table_file.h"

namespace vrk1::dbf {
namespace {

constexpr uint32_t kRecords = 1000000;

const std::vector<FieldSpec> kBaseTable = {
    {"IDENT", 'C', 9, 0}, {"NAME", 'C', 18, 0}, {"MATNO", 'C', 9, 0}, {"GROUP", 'N', 2, 0},
    {"RM", 'N', 5, 0},    {"RE", 'N', 5, 0},    {"E", 'N', 6, 0},     {"A5", 'N', 5, 1},
    {"Z", 'N', 5, 1},     {"MUE", 'N', 5, 3},   {"RHO", 'N', 6, 3},   {"INFO1", 'C', 35, 0},
    {"INFO2", 'C', 35, 0}};

struct Engine {
  Engine() : context(errors) { context.settings.dateFormat = {5, true}; }
  ErrorReporter errors;
  EngineContext context;
};

std::string TablePath() {
  if (const char* path = std::getenv("VRK1_BENCH_TABLE")) return path;
  return (std::filesystem::temp_directory_path() / "vrk1-bench-base.dbf").string();
}

void FillValues(RecordValues& values, uint32_t i) {
  values.fields.resize(kBaseTable.size());
  char text[40];
  std::snprintf(text, sizeof text, "%09u", i);
  values.fields[0].text = text;
  std::snprintf(text, sizeof text,
                "St %u Gr\xFC\xDF"
                "e",
                i % 9973);
  values.fields[1].text = text;
  std::snprintf(text, sizeof text, "1.%04u", i % 10000);
  values.fields[2].text = text;
  values.fields[3].integer = i % 40;
  values.fields[4].integer = 300 + i % 1500;
  values.fields[5].integer = 200 + i % 1000;
  values.fields[6].integer = 210000 - i % 5000;
  values.fields[7].real = (i % 400) / 10.0;
  values.fields[8].real = (i % 700) / 10.0;
  values.fields[9].real = 0.25 + (i % 100) / 1000.0;
  values.fields[10].real = 7.85 - (i % 50) / 1000.0;
  values.fields[11].text =
      "Warmgewalzt, normalgegl\xFC"
      "ht, Probe " +
      std::to_string(i % 97);
  values.fields[12].text = "Quelle: Werksangabe " + std::to_string(i % 13);
}

// Writes records first..first+count-1 to an open exclusive table.
void AppendRecords(TableFile& table, uint32_t first, uint32_t count) {
  RecordValues values;
  for (uint32_t i = first; i < first + count; ++i) {
    FillValues(values, i);
    table.Pack(values);
    if (!table.AppendRecord()) std::abort();
  }
}

const std::string& BenchTable() {
  static const std::string path = [] {
    const std::string p = TablePath();
    Engine engine;
    bool ready = false;
    if (std::filesystem::exists(p)) {
      std::optional<TableFile> table = TableFile::Open(engine.context, p, {false, true});
      ready = table && table->RecordCount() == kRecords;
    }
    if (!ready) {
      if (!TableFile::Create(engine.context, p, kBaseTable)) std::abort();
      std::optional<TableFile> table = TableFile::Open(engine.context, p, {true});
      AppendRecords(*table, 1, kRecords);
      if (!table->Close()) std::abort();
    }
    return p;
  }();
  return path;
}

double MaxRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

void BM_ConvertingScan(benchmark::State& state) {
  Engine engine;
  std::optional<TableFile> table = TableFile::Open(engine.context, BenchTable(), {false, true});
  RecordValues values;
  for (auto _ : state) {
    for (uint32_t n = 1; n <= table->RecordCount(); ++n) {
      if (!table->ReadRecord(n, ReadMode::Sequential)) std::abort();
      table->Unpack(values);
      benchmark::DoNotOptimize(values.fields[10].real);
    }
  }
  state.SetItemsProcessed(int64_t{state.iterations()} * table->RecordCount());
  state.counters["max_rss_MB"] = MaxRssMb();
}

void BM_VisitingScan(benchmark::State& state) {
  Engine engine;
  std::optional<TableFile> table = TableFile::Open(engine.context, BenchTable(), {false, true});
  for (auto _ : state) {
    for (uint32_t n = 1; n <= table->RecordCount(); ++n) {
      if (!table->ReadRecord(n, ReadMode::Sequential)) std::abort();
      benchmark::DoNotOptimize(table->Buffer().data());
    }
  }
  state.SetItemsProcessed(int64_t{state.iterations()} * table->RecordCount());
  state.counters["max_rss_MB"] = MaxRssMb();
}

void BM_AppendRun(benchmark::State& state) {
  Engine engine;
  const std::string path = BenchTable() + ".append.dbf";
  const auto count = static_cast<uint32_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    if (!TableFile::Create(engine.context, path, kBaseTable)) std::abort();
    std::optional<TableFile> table = TableFile::Open(engine.context, path, {true});
    state.ResumeTiming();
    AppendRecords(*table, 1, count);
    if (!table->Close()) std::abort();
  }
  std::filesystem::remove(path);
  state.SetItemsProcessed(int64_t{state.iterations()} * count);
  state.counters["max_rss_MB"] = MaxRssMb();
}

BENCHMARK(BM_ConvertingScan)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_VisitingScan)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_AppendRun)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vrk1::dbf

BENCHMARK_MAIN();
