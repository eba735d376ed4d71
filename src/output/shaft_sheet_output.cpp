#include "output/shaft_sheet_output.h"

#include "output/data_sheet.h"
#include "output/value_table.h"
#include "shaft/shaft_evaluation.h"
#include "shaft/shaft_sheet.h"
#include "util/strings.h"

namespace vrk1 {
namespace {

constexpr int kLabelWidth = 34;  // a text value starts where the symbols do
// The factor table: label, symbol, unit and a column per kind of stress fill 72 characters.
constexpr ValueTable::Layout kFactorLayout{22, 9, 5, 12};

void WriteRows(OutputChannel& channel, const std::vector<ShaftSheetRow>& rows) {
  for (const ShaftSheetRow& row : rows) {
    if (row.symbol.empty() && row.unit.empty() && channel.IsTextTarget()) {
      // A text is longer than the value column of a character target holds; in a TXT or
      // HTML file it keeps a cell of its own, so that a spreadsheet reads it as a value.
      channel.OutputLine(PadRight(row.label, kLabelWidth) + row.value);
      channel.OutputLine(channel.OutputRuleLine());
    } else {
      channel.OutputRow4(row.label, row.symbol, row.unit, row.value);
    }
  }
}

void WriteNote(OutputChannel& channel, const std::string& text) {
  OutputLongLine(channel, text);
  channel.OutputLine(channel.OutputRuleLine());
}

}  // namespace

void WriteShaftSection(OutputChannel& channel, const ShaftInput& shaft,
                       const CurrentMaterial& material) {
  const ShaftSheet sheet =
      ShaftSheetOf(shaft, EvaluateShaft(shaft, material), channel.Config().numbers);
  channel.OutputSetColumns("", "Zeichen", "Einheit", "      Wert", "");
  OutputSection(channel, 1, kShaftSheetTitle, sheet.subtitle);
  WriteRows(channel, sheet.inputs);
  if (!sheet.refusal.empty()) {
    WriteNote(channel, sheet.refusal);
    channel.OutputSectionEnd();
    return;
  }
  WriteRows(channel, sheet.material);
  for (const std::string& note : sheet.notes) WriteNote(channel, note);
  ValueTable table(channel, kFactorLayout);
  table.Begin({"", "Zeichen", "Einh.", {"Zug/Druck", "Biegung", "Torsion"}});
  for (const ShaftFactorRow& row : sheet.factors) {
    table.Row({row.label, row.symbol, row.unit, {row.values.begin(), row.values.end()}, true});
  }
  table.End();
  WriteRows(channel, sheet.results);
  channel.OutputLine(sheet.verdict);
  channel.OutputLine(channel.OutputRuleLine());
  channel.OutputSectionEnd();
}

}  // namespace vrk1
