#pragma once
// Shared pieces of the engine tests: a private temporary folder, an engine whose errors
// raise, file helpers and running other programs without a shell.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dbf/engine_errors.h"
#include "dbf/engine_settings.h"
#include "dbf/table_file.h"

namespace vrk1::dbf::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

std::vector<uint8_t> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);

struct ProcessResult {
  int status = -1;  // exit status, or -1 when it did not exit normally
  std::string out;
  std::string err;
};
// Runs argv[0] with the arguments (no shell), feeding input to its standard input.
ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& input = "");

// An engine whose reported errors raise ERodizError, with German dates and a temp folder.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : engine_(errors_) {
    errors_.SetRaise(true);
    engine_.settings.dateFormat = {5, true};
    engine_.settings.decimalSeparator = ',';
  }
  std::string File(const std::string& name) const { return dir_.File(name); }
  TableFile OpenTable(const std::string& name, OpenOptions options = {});
  // Expects the statement to raise the engine error code.
  template <typename F>
  std::string ExpectError(int code, F&& f) {
    try {
      f();
    } catch (const ERodizError& error) {
      EXPECT_EQ(error.Code(), code) << error.what();
      return error.what();
    }
    ADD_FAILURE() << "no engine error " << code;
    return {};
  }

  ErrorReporter errors_;
  EngineContext engine_;
  TempDir dir_;
};

}  // namespace vrk1::dbf::testing
