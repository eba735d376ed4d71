#pragma once
// A channel on a scratch temporary folder with scripted prompts, a fixed clock and
// recorded deliveries, for the report tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "output/output_channel.h"
#include "support/temp_folder.h"
#include "util/platform/file_io.h"
#include "util/prompts.h"
#include "util/scripted_prompts.h"
#include "util/settings.h"

namespace vrk1::testing {

// Compares a report with its golden file, the scratch folder written as "$TEMP";
// VRK1_UPDATE_GOLDEN=1 rewrites the golden file.
inline void ExpectGoldenReport(std::string written, const std::string& golden,
                               const std::string& scratchFolder) {
  for (size_t at = written.find(scratchFolder); at != std::string::npos;
       at = written.find(scratchFolder, at)) {
    written.replace(at, scratchFolder.size(), "$TEMP");
  }
  const std::string path = VRK1_SOURCE_DIR "/tests/output/golden/" + golden;
  if (std::getenv("VRK1_UPDATE_GOLDEN")) {
    std::ofstream(path, std::ios::binary) << written;
    return;
  }
  EXPECT_EQ(written, platform::ReadWholeFile(path).value_or("<no golden file>")) << golden;
}

class ChannelFixture : public ::testing::Test {
 protected:
  ChannelFixture() : prompts(backend, flags, settings.numbers) {
    settings.tempFolder = temp.String();
    settings.runFolder = settings.tempFolder;
    settings.htmlBrowser = "true";  // a program that is there and ends at once
    settings.textProgram = "true";
  }

  // The channel, made on first use so that a test may change the settings first.
  OutputChannel& Channel() {
    if (!channel_) {
      OutputServices services;
      services.version = "8.2";
      services.project = [this] { return project; };
      services.now = [] { return LocalDateTime{2026, 3, 7, 9, 5}; };
      services.showText = [this](const std::string& file) {
        shown.push_back(platform::ReadWholeFile(file).value_or("<missing>"));
      };
      services.printText = [this](const std::string& file) {
        printed.push_back(platform::ReadWholeFile(file).value_or("<missing>"));
      };
      services.printerLinesPerPage = [this] { return printerLines; };
      services.startProgram = [this](const std::vector<std::string>& args) {
        started.push_back(args);
        return startError;
      };
      channel_.emplace(settings, prompts, std::move(services));
    }
    return *channel_;
  }

  std::string Read(const std::string& name) {
    return platform::ReadWholeFile(temp / name).value_or("");
  }

  void ExpectGolden(const std::string& written, const std::string& golden) const {
    ExpectGoldenReport(written, golden, temp.String());
  }

  TempFolder temp;
  Settings settings;
  PromptState flags;
  ScriptedPromptBackend backend;
  Prompts prompts;
  ReportProject project{"welle", "/projekte", "", {"Antriebswelle", "Zeichnung 4711", ""}};
  std::vector<std::string> shown;
  std::vector<std::string> printed;
  std::vector<std::vector<std::string>> started;
  int startError = 0;    // what a program start returns
  int printerLines = 0;  // lines on the printer's page; 0: the configured lines per page

 private:
  std::optional<OutputChannel> channel_;
};

}  // namespace vrk1::testing
