#include "app/document_programs.h"

#include "util/code_pages.h"
#include "util/platform/program_start.h"
#include "util/strings.h"
#include "util/ui/command_flags.h"

namespace vrk1 {

std::vector<std::string> DocumentArguments(const DocumentEntry& entry) {
  std::vector<std::string> args;
  for (const std::string& word : platform::SplitCommandLine(entry.program)) args.push_back(word);
  if (!entry.file.empty()) args.push_back(entry.file);
  return args;
}

bool OpenDocument(int n, const Settings& settings, Prompts& prompts, CommandFlags& flags,
                  const ProgramStarter& start) {
  if (n < 1 || n > static_cast<int>(settings.documents.size())) return false;
  const DocumentEntry& entry = settings.documents[static_cast<size_t>(n - 1)];
  // The default opener without a file opens nothing; started, it would end unseen.
  const bool opener = Trim(entry.program) == DocumentEntry{}.program;
  if (Trim(entry.program).empty() || (opener && Trim(entry.file).empty())) {
    const std::string item = "Dokument " + std::to_string(n);
    prompts.InfoMessage(item +
                        Oem(" ist nicht eingestellt: bitte unter \"Dokument\", "
                            "\"Dokument Setup\" das Programm und die Datei für ") +
                        item + " eintragen.");
    flags.AbortFlag = true;
    return false;
  }
  prompts.BeginWait();
  const int result = start(DocumentArguments(entry));
  prompts.EndWait();
  if (result == 0) return true;
  prompts.ErrorMessage(entry.program + " kann nicht gestartet werden !");
  flags.AbortFlag = true;
  return false;
}

}  // namespace vrk1
