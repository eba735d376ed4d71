#pragma once
// Shared pieces of the engine tests: an engine whose errors raise, with a private
// temporary folder, and file helpers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dbf/engine_errors.h"
#include "dbf/engine_settings.h"
#include "dbf/table_file.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace vrk1::dbf {
class TRdDataSet;
class TRdField;
class TableBrowser;
}  // namespace vrk1::dbf

namespace vrk1::dbf::testing {

// The field of an open dataset by its name, case ignored; throws when there is none.
TRdField& FieldByName(const TRdDataSet& dataset, std::string_view name);

// The numbers of the visible records in the current order, as a scan visits them;
// afterwards the first record is current.
std::vector<uint32_t> VisibleRecords(TableBrowser& table);

using vrk1::testing::ProgramRun;
using vrk1::testing::RunCommand;
using vrk1::testing::TempFolder;

std::vector<uint8_t> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// Makes the table (new, of one C(254) field: 255-byte records) count as many records as
// leave room for `room` more below dBASE's 2 GB; the file is sparse, so no test writes
// gigabytes. The table's size and record count, which a refused append must keep.
void FillToTheLimit(const std::string& path, uint64_t room);
std::pair<uint64_t, uint32_t> SizeAndCount(const std::string& path);

// An engine whose reported errors raise ERodizError, with German dates and a temp folder.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : engine_(errors_) {
    errors_.SetRaise(true);
    engine_.settings.dateFormat = {5, true};
    engine_.settings.decimalSeparator = ',';
  }
  std::string File(const std::string& name) const { return dir_ / name; }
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
  TempFolder dir_;
};

}  // namespace vrk1::dbf::testing
