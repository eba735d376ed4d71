// The common table: general menu words in nine languages. Columns: German, English,
// French, Italian, Swedish, Portuguese, Romanian, Korean, Spanish (language numbers 1-9).
// Romanian is written without its comma-below letters, which code page 850 lacks.
#include <array>

#include "app/menu_caption_table.h"
#include "app/menu_captions.h"

namespace vrk1 {
namespace {

using Row = CaptionRow<9>;

// clang-format off
const Row kCommonTable[] = {
    {&MenuCaptions::file, {"&Datei", "&File", "&Fichier", "&File", "&Arkiv", "&Arquivo",
        "&Fisier", "파일(&F)", "&Archivo"}},
    {&MenuCaptions::fileNew, {"&Neu...", "&New...", "&Nouveau...", "&Nuovo...", "&Ny...",
        "&Novo...", "&Nou...", "새로 만들기(&N)...", "&Nuevo..."}},
    {&MenuCaptions::fileOpen, {"Ö&ffnen...", "&Open...", "&Ouvrir...", "&Apri...",
        "&Öppna...", "&Abrir...", "&Deschide...", "열기(&O)...", "&Abrir..."}},
    {&MenuCaptions::fileSave, {"&Speichern...", "&Save...", "&Enregistrer", "&Salva",
        "&Spara", "&Salvar", "&Salveaza", "저장(&S)", "&Guardar"}},
    {&MenuCaptions::fileSaveAs, {"Speichern &Unter...", "Save &As...", "Enregistrer &sous...",
        "Salva &con nome...", "Spara &som...", "Salvar &como...", "Salveaza &ca...",
        "다른 이름으로 저장(&A)...", "Guardar &como..."}},
    {&MenuCaptions::filePrint, {"&Drucken...", "&Print...", "&Imprimer...", "&Stampa...",
        "Skriv &ut...", "&Imprimir...", "&Tipareste...", "인쇄(&P)...", "&Imprimir..."}},
    {&MenuCaptions::printerSetup, {"Druckereinstellung", "Printer Setup",
        "Configuration de l'imprimante", "Impostazione stampante", "Skrivarinställning",
        "Configurar impressora", "Configurare imprimanta", "프린터 설정",
        "Configurar impresora"}},
    {&MenuCaptions::settings, {"E&instellungen", "Se&ttings", "&Paramètres", "&Impostazioni",
        "&Inställningar", "&Configurações", "&Setari", "설정(&T)", "&Configuración"}},
    {&MenuCaptions::exit, {"&Beenden", "E&xit", "&Quitter", "&Esci", "&Avsluta", "Sai&r",
        "&Iesire", "끝내기(&X)", "&Salir"}},
    {&MenuCaptions::edit, {"&Bearbeiten", "&Edit", "&Edition", "&Modifica", "&Redigera",
        "&Editar", "&Editare", "편집(&E)", "&Edición"}},
    {&MenuCaptions::text, {"Te&xt", "Te&xt", "Te&xte", "Te&sto", "Te&xt", "Te&xto", "Te&xt",
        "텍스트(&X)", "Te&xto"}},
    {&MenuCaptions::preview, {"&Voransicht", "&Preview", "&Aperçu", "&Anteprima",
        "&Förhandsgranska", "&Pré-visualizar", "&Previzualizare", "미리 보기(&V)",
        "&Vista previa"}},
    {&MenuCaptions::view, {"&Ansicht", "&View", "&Affichage", "&Visualizza", "&Visa",
        "E&xibir", "&Vizualizare", "보기(&V)", "&Ver"}},
    {&MenuCaptions::printout, {"&Ausdruck", "&Printout", "&Impression", "&Stampa dati",
        "&Utskrift", "&Impressão", "&Listare", "출력(&P)", "&Impresión"}},
    {&MenuCaptions::quick, {"&Quick", "&Quick", "&Rapide", "&Rapido", "&Snabb", "&Rápido",
        "&Rapid", "간략 보기(&Q)", "&Rápido"}},
    {&MenuCaptions::errorMessages, {"&Fehlermeldungen", "&Error messages",
        "&Messages d'erreur", "Messaggi di &errore", "&Felmeddelanden", "&Mensagens de erro",
        "&Mesaje de eroare", "오류 메시지(&E)", "&Mensajes de error"}},
    {&MenuCaptions::cad, {"&CAD", "&CAD", "&CAO", "&CAD", "&CAD", "&CAD", "&CAD", "&CAD",
        "&CAD"}},
    {&MenuCaptions::database, {"Datenban&k", "&Database", "&BDD", "&Banca dati", "&Databas",
        "Banco de &Dados", "&Baza de date", "데이터베이스(&D)", "&Banco Datos"}},
    {&MenuCaptions::document, {"D&okument", "D&ocument", "D&ocument", "D&ocumento",
        "D&okument", "D&ocumento", "D&ocument", "문서(&O)", "D&ocumento"}},
    {&MenuCaptions::drawingData, {"&Zeichnungsdaten", "&Drawing data", "Données du &dessin",
        "&Dati disegno", "&Ritningsdata", "&Dados do desenho", "&Date desen",
        "도면 데이터(&Z)", "&Datos del dibujo"}},
    {&MenuCaptions::changesInfo, {"Änderungen - &Info", "Modifications - &Info",
        "Modifications - &Info", "Varianti - &Info", "Ändringar - &Info",
        "Alterações - &Info", "Modificari - &Info", "변경 내역 - 정보(&I)",
        "Modificaciones - &Info"}},
    {&MenuCaptions::changesPrintout, {"Änderungen - &Ausdruck", "Modifications - &Printout",
        "Modifications - &Impression", "Varianti - &Stampa", "Ändringar - &Utskrift",
        "Alterações - &Impressão", "Modificari - &Listare", "변경 내역 - 출력(&A)",
        "Modificaciones - &Impresión"}},
    {&MenuCaptions::newChange, {"&Neue Änderung", "Modification - &New",
        "&Nouvelle modification", "&Nuova variante", "&Ny ändring", "&Nova alteração",
        "Modificare &noua", "새 변경(&N)", "&Nueva modificación"}},
    {&MenuCaptions::modifyChange, {"Letzte Änderung &bearbeiten",
        "&Edit previous modification", "&Editer la dernière modification",
        "&Modifica ultima variante", "&Redigera senaste ändring", "&Editar última alteração",
        "&Editeaza ultima modificare", "마지막 변경 편집(&B)", "&Editar última modificación"}},
    {&MenuCaptions::deleteChange, {"Letzte Änderung &löschen",
        "&Delete previous modification", "&Supprimer la dernière modification",
        "&Cancella ultima variante", "&Ta bort senaste ändring", "E&xcluir última alteração",
        "&Sterge ultima modificare", "마지막 변경 삭제(&L)", "&Borrar última modificación"}},
    {&MenuCaptions::documentSetup, {"Dokument &Setup", "Document &Setup",
        "&Configuration des documents", "&Impostazione documenti", "Dokument&inställning",
        "&Configurar documentos", "&Configurare documente", "문서 설정(&S)",
        "&Configurar documentos"}},
    {&MenuCaptions::help, {"&Hilfe", "&Help", "&Aide", "&Guida", "&Hjälp", "Aj&uda",
        "&Ajutor", "도움말(&H)", "A&yuda"}},
    {&MenuCaptions::auxiliaryImages, {"&Hilfebild", "&Auxiliary images", "&Images d'aide",
        "&Immagini di aiuto", "&Hjälpbilder", "&Imagens de ajuda", "&Imagini ajutatoare",
        "도움말 그림(&A)", "&Imágenes de ayuda"}},
    {&MenuCaptions::homepage, {"&KORVANE Homepage", "&KORVANE Homepage",
        "Page d'accueil &KORVANE", "&KORVANE Homepage", "&KORVANE hemsida",
        "Página &KORVANE", "Pagina &KORVANE", "&KORVANE 홈페이지", "Página &KORVANE"}},
    {&MenuCaptions::email, {"&E-Mail an KORVANE", "&E-Mail to KORVANE", "&E-Mail à KORVANE",
        "&E-Mail a KORVANE", "&E-post till KORVANE", "&E-Mail para KORVANE",
        "&E-Mail catre KORVANE", "KORVANE에 전자 메일(&E)", "&E-Mail a KORVANE"}},
    {&MenuCaptions::menu, {"Menü", "Menu", "Menu", "Menu", "Meny", "Menu", "Meniu", "메뉴",
        "Menú"}},
    {&MenuCaptions::language, {"&Sprache", "&Language", "&Langue", "&Lingua", "&Språk",
        "&Idioma", "&Limba", "언어(&L)", "&Idioma"}},

    {&MenuCaptions::reset, {"&Zurücksetzen", "&Reset", "&Réinitialiser", "&Ripristina",
        "&Återställ", "&Redefinir", "&Resetare", "초기화(&R)", "&Restablecer"}},
    {&MenuCaptions::ediFiles, {"&EDI-Dateien...", "&EDI files...", "Fichiers &EDI...",
        "File &EDI...", "&EDI-filer...", "Arquivos &EDI...", "Fisiere &EDI...",
        "EDI 파일(&E)...", "Archivos &EDI..."}},
    {&MenuCaptions::import, {"&Import", "&Import", "&Importer", "&Importa", "&Importera",
        "&Importar", "&Import", "가져오기(&I)", "&Importar"}},
    {&MenuCaptions::exportWord, {"Ex&port", "Ex&port", "Ex&porter", "Es&porta", "Ex&portera",
        "Ex&portar", "Ex&port", "내보내기(&P)", "Ex&portar"}},
    {&MenuCaptions::manufacture, {"&Herstellung", "&Manufacturing", "&Fabrication",
        "&Produzione", "&Tillverkning", "&Fabricação", "&Fabricatie", "제조(&H)",
        "&Fabricación"}},
    {&MenuCaptions::tolerances, {"&Toleranzen", "&Tolerances", "&Tolérances", "&Tolleranze",
        "&Toleranser", "&Tolerâncias", "&Tolerante", "공차(&T)", "&Tolerancias"}},
    {&MenuCaptions::recalculation, {"&Nachrechnung", "&Recalculation", "&Recalcul",
        "&Ricalcolo", "&Omräkning", "&Recálculo", "&Recalculare", "재계산(&N)",
        "&Recálculo"}},
    {&MenuCaptions::window, {"&Fenster", "&Window", "&Fenêtre", "&Finestra", "&Fönster",
        "&Janela", "&Fereastra", "창(&W)", "&Ventana"}},
    {&MenuCaptions::calculation, {"&Berechnung", "&Calculation", "&Calcul", "&Calcolo",
        "&Beräkning", "&Cálculo", "&Calcul", "계산(&C)", "&Cálculo"}},
};
// clang-format on

}  // namespace

// Fills only the variables that kCommonTable's rows point at. Each row pairs a MenuCaptions member
// pointer with its nine texts, so the rows need not follow the struct's order. No row names a
// program-table variable, so the material captions are left to LoadProgramCaptions and the two
// loads can run in either order. Example: with language 2, file becomes "&File" and exit "E&xit".
// With language 8, file becomes "파일(&F)", where the mnemonic sits in brackets after the Hangul
// word. The words no menu item shows, such as reset, ediFiles and calculation, are switched in the
// same pass.
void LoadCommonCaptions(MenuCaptions& captions, int language) {
  // Gives the language number of each column in table order: column 0 is language 1 (German),
  // column 5 is language 6 (Portuguese) and column 7 is language 8 (Korean). The literal list
  // equals menu_language's kGerman through kSpanish in the same order, so in this table a
  // language's column is its number minus one. Example: language 6 reads column 5, so settings
  // becomes "&Configurações". A number not in the list, such as 0 or 10, matches no column.
  static constexpr std::array<int, 9> kLanguages = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  // The template argument, the row width of CaptionRow<9> and the size of kLanguages all say 9 and
  // must change together. A new language needs a text appended at the same position in every row
  // and its number appended here. Because this table covers every number from 1 to 9, any
  // configured Language switches every common word, unlike the program table.
  LoadCaptionTable<9>(captions, kCommonTable, kLanguages, language);
}

}  // namespace vrk1
