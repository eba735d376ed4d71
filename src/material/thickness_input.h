#pragma once
// The thickness command: the material thickness or bar diameter d with which the
// diagrams scale the strengths.
namespace vrk1 {

class Prompts;
class RemarksList;
struct CommandFlags;
struct CurrentMaterial;

inline constexpr int kHelpThickness = 5030;
inline constexpr double kMinThickness = 0.001;  // mm
inline constexpr double kMaxThickness = 1000;   // mm

// For groups 1 … 27 asks for d (in inches in English units) within 0.001 … 1000 mm and,
// when confirmed, stores it and derives the material values; Cancel sets AbortFlag.
// Other groups get "Not possible for this material type" and AbortFlag.
void EnterThickness(CurrentMaterial& material, RemarksList& remarks, Prompts& prompts,
                    CommandFlags& flags);

}  // namespace vrk1
