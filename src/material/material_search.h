#pragma once
// The property search: the materials whose values lie in the ranges the user gives, found
// by a dBASE filter through the table engine and listed in the pick list; the one picked
// becomes the current material as with any selection.
//
// The values of a material lie in two tables (strengths in vrk1base, fatigue strengths in
// vrk1dyn), and a filter reads one record; so the search first joins them into a search
// table of its own in the run folder, one row per material not marked deleted:
//
//   IDENT C9, WERKSTOFF C18, WNR C9, TYPNR N2, RM N10, RE N10, E N10, A5 N8.2, Z N8.2,
//   RHO N8.3, SIGMA_W N10, TAU_W N10, SIGMA_BW N10 (a material without fatigue row: 0),
//   S_D N8.2 (at the current operating point and thickness, from the row's own values and
//     size class: the grade's rows in other classes are not consulted, the size class
//     criterion picks the row that holds d; 0 without an operating point),
//   D_VON N6.1, D_BIS N6.1 (the size class its values hold for; 0 without one)
//
// The filter, the order and the pick list work on that table, so the user sees the field
// names the filter uses. The search table is made anew for every search.
//
// Borrows the database, the current material, prompts, flags and the project name, which
// must outlive it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "material/search_criteria.h"
#include "util/outcome.h"

namespace vrk1 {

class MaterialDatabase;
class Prompts;
struct PromptState;
struct CurrentMaterial;

inline constexpr const char* kSearchTableFile = "vrk1such.dbf";
inline constexpr const char* kSearchIndexFile = "vrk1such.ndx";

struct SearchGroup {
  int64_t number = 0;
  std::string name;  // OEM
};

struct SearchServices {
  // The command's check of the search the dialog takes: false (after saying why) keeps
  // the dialog open with what was typed.
  using Check = std::function<bool(const SavedSearch&)>;
  // Shows the search dialog on the search; false when it was cancelled.
  std::function<bool(SavedSearch&, const std::vector<SearchGroup>&, const Check&)> dialog;
  // Shows the open table as a pick list under the title; true on OK with the table on
  // the row chosen.
  std::function<bool(const std::string& titleOem)> pick;
  // S_D of a material (read whole, at the current thickness) at the current operating
  // point; none without a point or a value the load case needs. Without the service the
  // column stays 0.
  std::function<std::optional<double>(const CurrentMaterial&)> safety;
};

class MaterialSearch {
 public:
  MaterialSearch(MaterialDatabase& db, CurrentMaterial& material, Prompts& prompts,
                 PromptState& flags, std::string& projectName, SearchServices services);

  // The dialog on last, then the matches in the pick list. last takes the search the
  // dialog accepted (it found materials), also when no material is picked then. Done
  // when a material was picked and made current; otherwise the current material is as
  // it was.
  Outcome Search(SavedSearch& last);

  // The groups of vrk1typ in table order.
  Result<std::vector<SearchGroup>> Groups();
  // Makes the search table and leaves it open in the browser; failed when a table cannot
  // be had.
  Outcome OpenSearchTable();
  // On the open search table: orders it and sets the filter. The number of matches, or
  // -1 after showing the engine's message for a filter it refused (the filter is then
  // cleared).
  int64_t ApplySearch(const SavedSearch& search);

  // The matches of a search made before as a pick list of their own (a further material
  // for the comparison): done with the material picked read into `into`; cancelled when
  // the list was left with Esc, or at once when the search asks for nothing or finds
  // nothing now, so that the caller offers the whole catalogue instead.
  Outcome PickMatch(const SavedSearch& search, CurrentMaterial& into);

 private:
  Outcome TakeMatch();
  // The material of the search table's current row into `into` (the table is closed).
  Outcome ReadMatch(CurrentMaterial& into);

  MaterialDatabase& db_;
  CurrentMaterial& m_;
  Prompts& prompts_;
  PromptState& flags_;
  std::string& projectName_;
  SearchServices services_;
};

}  // namespace vrk1
