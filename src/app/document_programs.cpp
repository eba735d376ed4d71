#include "app/document_programs.h"

#include "util/code_pages.h"
#include "util/platform/program_start.h"
#include "util/strings.h"

namespace vrk1 {

std::vector<std::string> DocumentArguments(const DocumentEntry& entry) {
  std::vector<std::string> args;
  for (const std::string& word : platform::SplitCommandLine(entry.program)) args.push_back(word);
  if (!entry.file.empty()) args.push_back(entry.file);
  return args;
}

Outcome OpenDocument(int n, const Settings& settings, Prompts& prompts,
                     const ProgramStarter& start) {
  if (n < 1 || n > static_cast<int>(settings.documents.size())) return Outcome::Cancelled();
  const DocumentEntry& entry = settings.documents[static_cast<size_t>(n - 1)];
  // The default opener without a file opens nothing; started, it would end unseen.
  const bool opener = Trim(entry.program) == DocumentEntry{}.program;
  if (Trim(entry.program).empty() || (opener && Trim(entry.file).empty())) {
    const std::string item = "Dokument " + std::to_string(n);
    const std::string message = item +
                                Oem(" ist nicht eingestellt: bitte unter \"Dokument\", "
                                    "\"Dokument Setup\" das Programm und die Datei für ") +
                                item + " eintragen.";
    prompts.InfoMessage(message);
    return Outcome::Failed(message);
  }
  prompts.BeginWait();
  const int result = start(DocumentArguments(entry));
  prompts.EndWait();
  if (result == 0) return Outcome::Done();
  return prompts.Fail(entry.program + " kann nicht gestartet werden !");
}

}  // namespace vrk1
