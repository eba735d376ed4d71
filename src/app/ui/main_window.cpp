/*
 * Builds the main window, wires each menu item to a command and implements the File, Edit,
 * Documentation and Help commands over the borrowed ProgramState, Settings, Prompts and Shell.
 * ConnectAction enables an item and runs its command inside RunCommand. RunCommand clears
 * AbortFlag, shows any std::exception, sets AbortFlag and closes the material table; a halt or
 * ProgramEnd ends the event loop with an exit code. Steps pass their outcomes through Carried with
 * the flags and stop when it returns false or AbortFlag is set. FormCreate runs after construction
 * and reads settings, the recent files and the command line before it applies the configured
 * language.
 */
#include "app/ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLayout>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QTranslator>
#include <QUrl>
#include <QUrlQuery>
#include <cmath>
#include <tuple>
#include <utility>

#include "app/diagram_output.h"
#include "app/document_programs.h"
#include "app/material_comparison.h"
#include "app/program_identity.h"
#include "app/program_state.h"
#include "app/recent_files.h"
#include "app/shell.h"
#include "app/spreadsheet_link.h"
#include "app/start_hint.h"
#include "app/ui/config_dialog.h"
#include "app/ui/document_setup_dialog.h"
#include "app/ui/qt_language.h"
#include "app/ui/text_lines_dialog.h"
#include "cad/ui/plotrun_settings_dialog.h"
#include "dbf/ui/table_browser_window.h"
#include "diagrams/diagram_sheet.h"
#include "diagrams/ui/diagram_limits_dialog.h"
#include "diagrams/ui/stress_input_dialog.h"
#include "graphics/drawing_layer.h"
#include "graphics/screen_device.h"
#include "graphics/ui/plot_area.h"
#include "help/change_log_commands.h"
#include "help/help_pictures.h"
#include "help/help_system.h"
#include "help/picture_browser.h"
#include "help/remark_report.h"
#include "help/ui/change_entry_dialog.h"
#include "help/ui/drawing_info_dialog.h"
#include "help/ui/helperr_dialog.h"
#include "help/ui/hilfebild_form.h"
#include "help/version_history.h"
#include "material/material_access.h"
#include "material/material_search.h"
#include "material/material_selection.h"
#include "material/thickness_input.h"
#include "material/ui/material_form.h"
#include "output/change_log_output.h"
#include "output/output_channel.h"
#include "output/printout_table.h"
#include "util/code_pages.h"
#include "util/dates.h"
#include "util/platform/directory.h"
#include "util/platform/environment.h"
#include "util/platform/program_start.h"
#include "util/program_end.h"
#include "util/prompts.h"
#include "util/settings.h"
#include "util/strings.h"
#include "util/ui/display_text.h"
#include "util/ui/help_key.h"

namespace vrk1 {
namespace {

// Only captions marked Utf8 are taken as UTF-8; every other code is converted from the OEM code
// page.
QString CaptionToQString(const Caption& caption) {
  if (caption.code == CaptionCode::Utf8) return QString::fromStdString(caption.text);
  return OemToQString(caption.text);
}

}  // namespace

// Order matters here: the menu must exist before captions are applied and before any Connect looks
// items up by name, and help_ must exist before the prompts get its handler and hint source, since
// both call into it.
Thh::Thh(ProgramState& state, Settings& settings, Prompts& prompts, Shell& shell)
    : TFkorvgra(settings), state_(state), settings_(settings), prompts_(prompts), shell_(shell) {
  setObjectName("hh");
  menu_ = BuildMainMenu(*this);
  LoadCommonCaptions(captions_, menu_language::kGerman);
  LoadProgramCaptions(captions_, menu_language::kGerman);
  ApplyMenuCaptions();
  help_ =
      std::make_unique<HelpSystem>([this] { return HelpFolder(settings_, state_.ProgramFolder); },
                                   prompts_, state_.flags, Plot(), settings_.numbers);
  prompts_.SetHelpHandler(help_->Handler());
  prompts_.SetHintSource([this](int topic) { return help_->HelpText(topic); });
  // F1 in this window and every dialog over it: the window's help, or the command's topic.
  SetHelpTopic(this, kHelpMainWindow);
  // Installed on the whole application, so F1 is seen in every window. The second function reads
  // CurrentHelpNumber when the key is pressed, so the topic of the command running at that moment
  // wins.
  QApplication::instance()->installEventFilter(
      new HelpKey([this](int topic) { help_->ShowHelp(topic, kHelpText); },
                  [this] { return static_cast<int>(state_.flags.CurrentHelpNumber); }, this));
  statusBar()->setObjectName("StatusBar");  // says what became of a CAD export
  SetUpDiagrams();
  SetUpReports();
  Connect("mi_fileOpen", &Thh::mi_fileOpenClick);
  Connect("mi_FileSave", &Thh::mi_FileSaveClick);
  Connect("mi_FileSaveAs", &Thh::mi_FileSaveAsClick);
  // Recent-file items are connected here rather than through Connect so that each handler carries
  // its own index i; they still run inside RunCommand. RefreshRecentMenu later hides the empty
  // ones.
  for (int i = 1; i <= RecentFiles::kEntries; ++i) {
    QAction* recent = menu_.Action(QString("mi_file%1").arg(i));
    recent->setEnabled(true);
    connect(recent, &QAction::triggered, this,
            [this, i] { RunCommand([this, i] { mi_fileRecentClick(i); }); });
  }
  Connect("mi_fileConfig", &Thh::mi_fileConfigClick);
  Connect("mi_EditText", &Thh::mi_EditTextClick);
  Connect("mi_fileexit", &Thh::mi_fileexitClick);
  Connect("mi_helpwww", &Thh::mi_helpwwwClick);
  Connect("mi_helpemail", &Thh::mi_helpemailClick);
  Connect("mi_HelpAbout", &Thh::mi_HelpAboutClick);
  Connect("mi_editspannung", &Thh::mi_editspannungClick);
  Connect("mi_editDicke", &Thh::mi_editDickeClick);
  Connect("mi_editWellennachweis", &Thh::mi_editWellennachweisClick);
  Connect("mi_helpErrorMessages", &Thh::mi_helpErrorMessagesClick);
  Connect("mi_DocumentSetup", &Thh::mi_DocumentSetupClick);
  ConnectLanguageItems();
  SetUpDocumentation();
  Connect("mi_HelpHilfebild", &Thh::mi_HelpHilfebildClick);
  Connect("mi_helphistory", &Thh::mi_helphistoryClick);
  ConnectDiagramItems();
}

Thh::~Thh() {
  // The prompts outlive the window; they must not call into its help any more.
  prompts_.SetHelpHandler({});
  prompts_.SetHintSource({});
}

// Nothing is touched when the user refuses to handle the unsaved changes.
void Thh::mi_fileNewClick() {
  if (!Carried(state_.flags, shell_.AskSaveChanges())) return;
  // Abandoned on the way, the new work leaves the project open before whole, picture and
  // all: never its material under the new text lines, or the new material with its stresses.
  const ProgramState before = state_;
  const DisplayList picture = Plot().List();
  // Restores the snapshot but keeps the current flags, so the AbortFlag set by the step that
  // failed stays set after the rollback. The picture is put back as well, and then the caption and
  // the remark count.
  const auto abandon = [&] {
    const CommandFlags flags = state_.flags;
    state_ = before;
    state_.flags = flags;
    Plot().ShowKeptList(picture);
    RefreshCaption();
    ShowRemarkCount();
  };
  // The template is read before the name is cleared, so its data becomes the starting point of the
  // unnamed new project; a failed read is ignored.
  const std::string templateProject = state_.DataFolder + "/null.vrk";
  if (platform::FileExists(templateProject)) {
    // An unreadable template has been said; the new work starts without it.
    (void)shell_.Projects().ReadProject(templateProject);
  }
  state_.ProjectName.clear();
  state_.NewWorkFrom.clear();
  RefreshCaption();
  state_.changeLog.Reset(TodayText(settings_.numbers));
  state_.TextLines = {};
  Clear();
  // A cancelled text dialog sets AbortFlag, which the next line checks.
  mi_EditTextClick();
  if (state_.flags.AbortFlag) return abandon();
  // RunMaterialCommand turns a thrown error into AbortFlag. The check below therefore stops both
  // on a refused selection and on an exception. selection_ is set only by AttachTables.
  RunMaterialCommand([this] { Carried(state_.flags, selection_->SelectMaterial(true)); });
  if (state_.flags.AbortFlag) return abandon();
  if (!Carried(state_.flags, RunStressInput(this, Scale(), state_.stress, settings_.numbers,
                                            prompts_, help_->Handler()))) {
    return abandon();
  }
  RefreshView();
  // Only a new project that got through every step is marked changed.
  state_.DataChanged = true;
  RefreshCaption();
}

// Unlike RunCommand, this does not clear AbortFlag and catches only std::exception. A halt or
// ProgramEnd passes on to the RunCommand that encloses it.
void Thh::RunMaterialCommand(const std::function<void()>& command) {
  try {
    command();
  } catch (const std::exception& error) {
    EndCommandWithError(error);
  }
}

void Thh::EndCommandWithError(const std::exception& error) {
  prompts_.ErrorMessage(error.what());
  state_.flags.AbortFlag = true;
  // tables_ is null until AttachTables, so an error before then closes nothing.
  if (tables_ != nullptr) tables_->Database().CloseMaterialTable();
}

void Thh::RunCommand(const std::function<void()>& command) {
  // Cleared first, so an abort left over from the previous command cannot stop this one.
  state_.flags.AbortFlag = false;
  try {
    command();
  } catch (const std::exception& error) {
    EndCommandWithError(error);
  } catch (const dbf::ProgramHalted& halt) {
    // QCoreApplication::exit ends the event loop with the given code, so the program stops after
    // the current event.
    QCoreApplication::exit(dbf::ShowProgramHalted(&prompts_.Backend(), halt));
  } catch (const ProgramEnd& end) {
    QCoreApplication::exit(end.exitCode);
  }
}

void Thh::Connect(const char* name, void (Thh::*command)()) {
  ConnectAction(name, [this, command] { (this->*command)(); });
}

// An item becomes usable only here. A misspelt name yields the menu's unknown item, which is never
// shown, so the connection is silently lost but nothing crashes.
void Thh::ConnectAction(const QString& name, std::function<void()> command) {
  QAction* action = menu_.Action(name);
  action->setEnabled(true);
  connect(action, &QAction::triggered, this,
          [this, command = std::move(command)] { RunCommand(command); });
}

DialogScale Thh::Scale() const {
  return {settings_.inputWindowScale, settings_.dialogElementScale};
}

std::optional<int> Thh::FormCreate(const CommandLine& commandLine) {
  // The menu carries the German captions from construction on.
  if (!shell_.ReadSettings()) TakeScreenDefaults();
  state_.flags.AbortFlag = false;
  shell_.Projects().ReadRecentFiles();
  // Cleared again so that a failure while reading the recent files does not stop the command-line
  // run.
  state_.flags.AbortFlag = false;
  if (auto exitCode = shell_.RunCommandLine(commandLine)) return exitCode;
  if (auto exitCode = shell_.FinishStartup()) return exitCode;
  ReadWindowMemory();
  InitPlotArea();
  // A Language of 0 or below means none is configured; the menu then stays German.
  if (settings_.Language > 0) {
    SetLanguage(settings_.Language);
  } else {
    // No language configured: the program speaks German, and so do Qt's own dialogs.
    qtTranslation_ = InstallQtTranslation(menu_language::kGerman);
  }
  if (state_.LoadedFromCommandLine) RefreshView();  // the project's default view
  RefreshCaption();
  RefreshStartHint();
  return std::nullopt;
}

void Thh::RefreshStartHint() {
  // Without a configured language, the hint uses language 1.
  const std::string hint = StartHint(captions_, settings_.Language > 0 ? settings_.Language : 1,
                                     DemoFolder(state_.DataFolder, platform::ExecutableFolder()));
  Area().SetEmptyHint(QString::fromStdString(hint));
}

void Thh::TakeScreenDefaults() {
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  // Ratio of frame height to client height plus 46, plus 0.009, scaled by the screen's DPI against
  // 96 and taken as a percentage. Example: frame 846, client 800 gives 1.009; at 120 dpi, 1.009 ×
  // 1.25 × 100 = 126.1, rounded to 126.
  const double frame = static_cast<double>(frameGeometry().height()) / (height() + 46) + 0.009;
  settings_.inputWindowScale =
      static_cast<int>(std::lround(frame * (screen->logicalDotsPerInchY() / 96.0) * 100));
}

void Thh::mi_fileConfigClick() {
  ConfigurationPlace place{state_.ProgramFolder};
  Tconfig dialog(this, settings_, place, prompts_, state_.StartFolder,
                 [this](int width, int height) { ResizePlotArea(width, height); });
  PlaceDialog(dialog, this, Scale());
  dialog.exec();
  // Applied after the dialog closes, whether it was accepted or not.
  ApplySettings();
}

void Thh::ResizePlotArea(int width, int height) {
  // The plot area takes its size from the settings, which keep theirs until the dialog
  // takes the values.
  const std::pair kept{settings_.plotWidth, settings_.plotHeight};
  settings_.plotWidth = width;
  settings_.plotHeight = height;
  ApplySettings();
  std::tie(settings_.plotWidth, settings_.plotHeight) = kept;
  // The window's minimum follows the plot area's new one before the window shrinks to it.
  layout()->activate();
  resize(sizeHint());
}

void Thh::RefreshCaption() {
  const QString title = OemToQString(shell_.WindowTitle());
  // Only the window's own title: an application display name would be appended by Qt to
  // every window title, the dialogs' included.
  setWindowTitle(title);
  RefreshRecentMenu();
}

void Thh::SetLanguage(int n) {
  settings_.Language = n;
  // The old translator is destroyed before the new one is installed, so only one Qt translation is
  // active at a time.
  qtTranslation_.reset();
  qtTranslation_ = InstallQtTranslation(n);
  LoadCommonCaptions(captions_, n);
  LoadProgramCaptions(captions_, n);
  ApplyMenuCaptions();
  RefreshCaption();
  RefreshStartHint();
}

// For each caption name, a menu of that name gets the title; otherwise the action gets the text.
// Because Action never returns null, a name found in neither table lands on the unknown item and
// is logged.
void Thh::ApplyMenuCaptions() {
  for (const MenuItemCaption& item : MenuItemCaptions(captions_)) {
    const QString name = QString::fromLatin1(item.item);
    const QString text = CaptionToQString(item.caption);
    if (QMenu* menu = menu_.menus.value(name)) {
      menu->setTitle(text);
    } else if (QAction* action = menu_.Action(name)) {
      action->setText(text);
    }
  }
  // The remarks item's text is rebuilt from the count because the caption loop above would
  // otherwise leave it without its number.
  ShowRemarkCount();
}

void Thh::ConnectLanguageItems() {
  static constexpr std::pair<const char*, int> kLanguageItems[] = {
      {"mi_helplanguageDeutsch", menu_language::kGerman},
      {"mi_helplanguageEnglish", menu_language::kEnglish},
      {"mi_helplanguageFrancais", menu_language::kFrench},
      {"mi_helplanguageKorea", menu_language::kKorean}};
  for (const auto& [name, language] : kLanguageItems) {
    // The language is copied into the handler, since a structured binding of a loop variable
    // cannot be captured directly.
    ConnectAction(name, [this, language = language] { SetLanguage(language); });
  }
}

void Thh::SetUpDocumentation() {
  ChangeLogServices services;
  // The services are called later by ChangeLogCommands. Each edit copies the dialog's result back
  // into the entry only on Accept and returns whether it did.
  services.editEntry = [this](ChangeEntry& entry, int number) {
    TForm_EinAend dialog(this, entry, number, TodayText(settings_.numbers),
                         [this](int topic) { help_->ShowHelp(topic, kHelpText); });
    PlaceDialog(dialog, this, Scale());
    if (dialog.exec() != QDialog::Accepted) return false;
    entry = dialog.Entry();
    return true;
  };
  services.editDrawingInfo = [this](DrawingInfo& drawing) {
    TForm_zeichInfo dialog(this, drawing, settings_.releaseFieldText, TodayText(settings_.numbers),
                           settings_.numbers,
                           [this](int topic) { help_->ShowHelp(topic, kHelpText); });
    PlaceDialog(dialog, this, Scale());
    if (dialog.exec() != QDialog::Accepted) return false;
    drawing = dialog.Drawing();
    return true;
  };
  services.report = [this](ReportTarget target) {
    return OutputChangeLogReport(*reports_, state_.changeLog, target, settings_.drawingIndexStyle);
  };
  services.changed = [this] { state_.DataChanged = true; };
  changeLog_ = std::make_unique<ChangeLogCommands>(state_.changeLog, prompts_, state_.flags,
                                                   settings_.numbers, std::move(services));
  static constexpr std::pair<const char*, int> kChangeItems[] = {
      {"mi_docuNewChange", change_action::kNew},
      {"mi_docuModifyChanges", change_action::kModify},
      {"mi_docudeleteChange", change_action::kDelete},
      {"mi_docuShowChanges1", change_action::kShow},
      {"mi_docuPrintChanges", change_action::kPrint},
      {"mi_docdrawinginfo", change_action::kDrawingInfo}};
  for (const auto& [name, action] : kChangeItems) {
    ConnectAction(name, [this, action = action] {
      Carried(state_.flags, changeLog_->ChangeLogCommand(action));
    });
  }
  // One item per document configured when the window is built, numbered from 1 to match
  // OpenDocument's index.
  for (int n = 1; n <= static_cast<int>(settings_.documents.size()); ++n) {
    ConnectAction(QString("mi_Document%1").arg(n), [this, n] {
      Carried(state_.flags, OpenDocument(n, settings_, prompts_, platform::StartDetached));
    });
  }
}

void Thh::RefreshRecentMenu() {
  const RecentFiles& recent = shell_.Projects().Recent();
  // An entry with an empty path hides its item; the text is built for every slot regardless.
  for (int i = 1; i <= RecentFiles::kEntries; ++i) {
    QAction* item = menu_.Action(QString("mi_file%1").arg(i));
    const std::string& path = recent.Entry(i);
    item->setVisible(!path.empty());
    item->setText(OemToQString(RecentMenuText(i, path)));
  }
  // The separator above Exit is shown only when the first recent entry exists.
  menu_.Action("mi_fileExitSeparator")->setVisible(!recent.Entry(1).empty());
}

void Thh::Refresh() {
  RefreshView();
  RefreshCaption();
}

void Thh::mi_fileOpenClick() {
  if (!Carried(state_.flags, shell_.AskSaveChanges())) return;
  const FileDialogRequest request{Oem("Öffnen"), state_.DataFolder, "Projekt (*.vrk)", ""};
  const auto path = prompts_.AskOpenFile(request);
  // A cancelled file choice sets AbortFlag and reads nothing.
  if (!path) {
    state_.flags.AbortFlag = true;
    return;
  }
  state_.ProjectName = platform::StemOf(*path);
  state_.DataFolder = platform::ParentOf(*path);
  // Only a successful read clears the changed mark and adds the project to the recent files. The
  // view and caption are refreshed in either case.
  if (Carried(state_.flags, shell_.Projects().ReadProject(*path))) {
    state_.DataChanged = false;
    shell_.Projects().AddRecentFile(state_.ProjectName);
  }
  Refresh();
}

void Thh::mi_FileSaveClick() {
  // A failed save was shown where it happened; the caption still marks the project changed.
  Carried(state_.flags, shell_.SaveProject());
  RefreshCaption();
}

void Thh::mi_FileSaveAsClick() {
  if (Carried(state_.flags, shell_.Projects().WriteProject(std::nullopt, false))) {
    state_.DataChanged = false;
    shell_.Projects().AddRecentFile(state_.ProjectName);
  }
  RefreshCaption();
}

void Thh::mi_fileRecentClick(int i) {
  if (!Carried(state_.flags, shell_.AskSaveChanges())) return;
  // The view is redrawn only when the recent project actually opened; the caption is refreshed
  // either way, since the recent list may have changed.
  if (Carried(state_.flags, shell_.Projects().OpenRecentFile(i))) RefreshView();
  RefreshCaption();
}

void Thh::RefreshView() {
  ShowRemarkCount();
  // Without a result graphic kind, the plot keeps what it shows.
  if (const auto kind = shell_.ResultGraphicKind()) ShowDiagram(*kind);
}

void Thh::ShowRemarkCount() {
  QAction* errors = menu_.Action("mi_viewErrorMessages");
  errors->setText(CaptionToQString(RemarksItemCaption(captions_, state_.remarks.Count())));
  // The item is disabled when there is nothing to show, and enabled for a count of one or more.
  errors->setEnabled(state_.remarks.Count() > 0);
}

void Thh::mi_helpErrorMessagesClick() {
  ShowRemarks();
}

void Thh::ShowRemarks() {
  const MessageDescriptions descriptions(HelpFolder(settings_, state_.ProgramFolder),
                                         settings_.runFolder);
  const DescriptionDialog dialog = MakeDescriptionDialog(
      this, [this] { return Scale(); }, settings_.numbers, prompts_, descriptions,
      help_->Handler());
  ReportRemarks(state_.remarks, descriptions, prompts_, state_.flags, settings_.helpLevel,
                state_.NoGui, dialog);
}

void Thh::mi_HelpHilfebildClick() {
  PictureBrowser browser(help_->Folder(), prompts_, state_.flags, settings_,
                         [this](const std::string& folder, const std::string& name) {
                           return DrawHelpPicture(folder, name, Plot(), prompts_,
                                                  settings_.numbers);
                         });
  // 0 means the first picture is already shown, -1 that none is. A failed Load falls back to
  // choosing a single picture; cancelling that ends the command.
  int shown = 0;  // the first opening shows the first picture
  if (!browser.Load()) {
    if (!browser.ChooseLoosePicture()) return;
    shown = -1;
  }
  if (shown == 0 && !browser.Show(0)) shown = -1;
  TForm_hilfebild form(this, browser, shown, help_->Handler());
  PlaceDialog(form, this, Scale());
  // The chooser stands beside or below the picture, never on it: where the screen has no
  // room, the window makes room below itself while the chooser is open.
  const QRect frame = frameGeometry();
  const QSize decoration = frame.size() - geometry().size();
  const QScreen* screen = this->screen();
  const OutsidePlacement place =
      PlaceOutside(screen ? screen->availableGeometry() : frame, frame, form.size() + decoration);
  // The window shrinks only while the chooser is open and gets its height back afterwards.
  // Example: frame height 900 with 30 of decoration restores a client height of 870.
  if (place.windowFrame) {
    resize(width(), place.windowFrame->height() - decoration.height());
  }
  form.move(place.dialogAt);
  form.exec();
  if (place.windowFrame) resize(width(), frame.height() - decoration.height());
}

void Thh::mi_helphistoryClick() {
  // Written to the screen through the output channel, which shows it in the text viewer.
  reports_->OutputOpen(ReportTarget::kScreen, "history.txt");
  // A failed open ends the command before any line is written.
  if (!Carried(state_.flags, reports_->OpenOutputFile())) return;
  for (const std::string& line : SplitLines(VersionHistory())) reports_->OutputLine(line);
  Carried(state_.flags, reports_->OutputClose());
}

void Thh::mi_EditTextClick() {
  Tform_eintext dialog(this, state_.TextLines);
  SetHelpTopic(&dialog, kHelpTextLines);
  PlaceDialog(dialog, this, Scale());
  // Cancel sets AbortFlag, which mi_fileNewClick relies on to roll back.
  if (dialog.exec() != QDialog::Accepted) {
    state_.flags.AbortFlag = true;
    return;
  }
  state_.TextLines = dialog.Lines();
  state_.DataChanged = true;
}

void Thh::mi_DocumentSetupClick() {
  TForm_confDoku dialog(this, settings_.documents, prompts_);
  PlaceDialog(dialog, this, Scale());
  if (dialog.exec() != QDialog::Accepted) {
    state_.flags.AbortFlag = true;
    return;
  }
  // The new document entries count as a project change.
  settings_.documents = dialog.Entries();
  state_.flags.AbortFlag = false;  // a file choice cancelled on the way no longer counts
  state_.DataChanged = true;
}

void Thh::mi_fileexitClick() {
  close();
}

void Thh::mi_helpwwwClick() {
  QDesktopServices::openUrl(QUrl(kMakerHomepage));
}

void Thh::mi_helpemailClick() {
  // The subject carries the program title and version, so mails arrive labelled with both.
  QUrl mail(QString("mailto:") + kMakerSupportMail);
  QUrlQuery query;
  query.addQueryItem("subject", QString("%1 %2").arg(kProgramTitle, kVersion));
  mail.setQuery(query);
  QDesktopServices::openUrl(mail);
}

void Thh::mi_HelpAboutClick() {
  QMessageBox about(QMessageBox::Information, QString::fromLatin1(kProgramTitle),
                    QString("%1\nVersion %2\n\nKORVANE\n%3\n%4")
                        .arg(kLongTitle, kVersion, kMakerHomepage, kMakerSupportMail),
                    QMessageBox::Ok, this);
  about.setObjectName("AboutBox");
  about.exec();
}

void Thh::closeEvent(QCloseEvent* event) {
  // Closing does not pass through RunCommand, so the flag is cleared here before it is asked
  // about.
  state_.flags.AbortFlag = false;
  if (!Carried(state_.flags, shell_.AskSaveChanges())) {
    // Refusing the save question keeps the window open.
    event->ignore();
    return;
  }
  // Block files are deleted only when a temporary folder is configured.
  if (!settings_.tempFolder.empty()) DeleteBlockFiles(settings_.tempFolder);
  // The list of recent files is a convenience: a failure was said, and the program ends.
  (void)shell_.Projects().WriteRecentFiles();
  WriteWindowMemory();
  event->accept();
}

}  // namespace vrk1
