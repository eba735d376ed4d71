// The material list of a large catalogue written to the TXT target, beside `vrk1dbf dump`
// of the same base table in the same run; prints both times and their ratio.
// usage: material_list_bench DBF_FOLDER TEMP_FOLDER VRK1DBF
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

#include "material/material_access.h"
#include "output/data_sheet.h"
#include "output/output_channel.h"
#include "util/console_prompts.h"
#include "util/platform/file_io.h"
#include "util/prompts.h"
#include "util/settings.h"

namespace {

double Seconds(const std::chrono::steady_clock::time_point& start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Processor time (user + system) of this process and of its finished children, seconds:
// on a shared machine the wall time of a run may be mostly other programs' work.
double CpuSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: material_list_bench DBF_FOLDER TEMP_FOLDER VRK1DBF\n";
    return 2;
  }
  vrk1::Settings settings;
  settings.dbfFolder = argv[1];
  settings.tempFolder = argv[2];
  settings.runFolder = settings.tempFolder;
  vrk1::PromptState flags;
  vrk1::RemarksList remarks;
  vrk1::ConsolePromptBackend console(std::cerr);
  vrk1::Prompts prompts(console, flags, settings.numbers);
  vrk1::MaterialAccess tables(settings, prompts, flags, remarks);
  vrk1::MaterialDatabase& database = tables.Database();
  // The index is built once beforehand, as it is in use: the list then walks it.
  if (!database.OpenMaterialTable(vrk1::table_kind::kBase, false)) return 1;
  const std::string table = database.TablePath();
  database.CloseMaterialTable();

  vrk1::OutputServices services;
  services.version = "bench";
  vrk1::OutputChannel channel(settings, prompts, std::move(services));
  auto start = std::chrono::steady_clock::now();
  double cpu = CpuSeconds(RUSAGE_SELF);
  if (!vrk1::PrintMaterialList(channel, database, vrk1::ReportTarget::kTxtFile)) return 1;
  const double list = Seconds(start);
  const double listCpu = CpuSeconds(RUSAGE_SELF) - cpu;

  const std::string dump = std::string(argv[3]) + " dump '" + table + "' > /dev/null";
  start = std::chrono::steady_clock::now();
  cpu = CpuSeconds(RUSAGE_CHILDREN);
  if (std::system(dump.c_str()) != 0) return 1;
  const double dumped = Seconds(start);
  const double dumpCpu = CpuSeconds(RUSAGE_CHILDREN) - cpu;

  const auto written = vrk1::platform::ReadWholeFile(channel.OutputFileName());
  const long rows = written ? std::count(written->begin(), written->end(), '\n') - 1 : 0;
  std::cout << "materials listed:     " << rows << "\n"
            << "material list to TXT: " << list << " s (cpu " << listCpu << " s)\n"
            << "vrk1dbf dump:         " << dumped << " s (cpu " << dumpCpu << " s)\n"
            << "list / dump:          " << list / dumped << "x (target <= 3x; cpu "
            << listCpu / dumpCpu << "x)\n";
  return 0;
}
