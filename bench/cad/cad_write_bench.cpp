// Writing a drawing of 100,000 lines and 100,000 texts as DXF and as IGES, and ezdxf
// writing the same entities in the same run for comparison.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "cad/dxf_device.h"
#include "cad/iges_device.h"
#include "graphics/drawing_layer.h"
#include "util/prompts.h"
#include "util/scripted_prompts.h"
#include "util/settings.h"

namespace {

constexpr int kEntities = 100000;
double dxfSeconds = 0;  // per drawing, for the comparison with ezdxf

std::string Folder() {
  static const std::string folder = [] {
    const std::string f =
        std::filesystem::temp_directory_path() / ("vrk1-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(f);
    return f;
  }();
  return folder;
}

struct Writer {
  vrk1::Settings settings;
  vrk1::PromptState flags;
  vrk1::ScriptedPromptBackend backend;
  vrk1::Prompts prompts{backend, flags, settings.numbers};
  vrk1::DrawingLayer layer{settings, flags, backend};

  Writer() {
    settings.tempFolder = Folder();
    settings.runFolder = settings.tempFolder;
    layer.RegisterDevice(vrk1::CadDeviceNumber::kDxf,
                         std::make_unique<vrk1::DxfDevice>(settings, prompts));
    layer.RegisterDevice(vrk1::CadDeviceNumber::kIges,
                         std::make_unique<vrk1::IgesDevice>(settings, prompts, nullptr));
    layer.SetJob({.projectName = Folder() + "/bench", .batchCad = true});
  }

  void Draw(int device) {
    if (!layer.CadOpen(device, "bench")) std::abort();
    layer.CadSheet(0, 0, 160, 120);
    layer.CadLayerTables(2);
    layer.CadBeginPage();
    layer.CadTextStyle(0, 0, 2.5, 1.75);
    for (int i = 0; i < kEntities; ++i) {
      layer.CadPen(17 + 2 * (i % 3));
      const double y = (i % 1000) * 0.1;
      layer.CadLine(10, y, 150, y + 0.05);
      layer.CadDrawText("Rm = 500 MPa", 12.5, y);
    }
    layer.CadEndPage();
    if (!layer.CadClose()) std::abort();
  }
};

void BM_DxfWrite(benchmark::State& state) {
  Writer writer;
  for (auto _ : state) writer.Draw(1);
  state.counters["entities/s"] =
      benchmark::Counter(2.0 * kEntities * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DxfWrite)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_IgesWrite(benchmark::State& state) {
  Writer writer;
  for (auto _ : state) writer.Draw(2);
  state.counters["entities/s"] =
      benchmark::Counter(2.0 * kEntities * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_IgesWrite)->Unit(benchmark::kMillisecond)->Iterations(5);

// DXF once more, timed by hand for the comparison below.
void BM_DxfWriteOnce(benchmark::State& state) {
  Writer writer;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    writer.Draw(1);
    dxfSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(dxfSeconds);
  }
}
BENCHMARK(BM_DxfWriteOnce)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// ezdxf writes the same entities; its own time of building and saving counts.
void BM_EzdxfWrite(benchmark::State& state) {
  const std::string command = "/usr/bin/python3 " VRK1_BENCH_DIR "/ezdxf_write.py " +
                              std::to_string(kEntities) + " " + Folder() + "/ezdxf.dxf";
  double seconds = 0;
  for (auto _ : state) {
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe || std::fscanf(pipe, "%lf", &seconds) != 1) {
      state.SkipWithError("ezdxf did not run");
      if (pipe) pclose(pipe);
      return;
    }
    pclose(pipe);
    state.SetIterationTime(seconds);
  }
  if (dxfSeconds > 0) state.counters["vrk1_faster_by"] = seconds / dxfSeconds;
}
BENCHMARK(BM_EzdxfWrite)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(Folder());
  return 0;
}
