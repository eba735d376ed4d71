#pragma once
// The thickness command: the material thickness or bar diameter d with which the
// diagrams scale the strengths.
#include "util/outcome.h"

namespace vrk1 {

class Prompts;
class RemarksList;
struct PromptState;
struct CurrentMaterial;

inline constexpr int kHelpThickness = 5030;
inline constexpr double kMinThickness = 0.001;  // mm
inline constexpr double kMaxThickness = 1000;   // mm

// For groups 1 … 27 asks for d (in inches in English units) within 0.001 … 1000 mm and,
// when confirmed, stores it and derives the material values. Other groups get "Not
// possible for this material type" and fail.
Outcome EnterThickness(CurrentMaterial& material, RemarksList& remarks, Prompts& prompts,
                       PromptState& flags);

}  // namespace vrk1
