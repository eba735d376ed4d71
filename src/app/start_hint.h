#pragma once
// What the empty plot area tells a user who has opened nothing yet, in the words of the
// menu as it stands (its captions without their "&"): open a project, the demo project
// among them, or choose a material; then the stress and a diagram; F1 for help.
#include <string>

#include "app/menu_captions.h"

namespace vrk1 {

// The hint (UTF-8); German sentences for German, English ones for the other menu
// languages. demoFolder: where the demo project welle.vrk lies ("" when unknown).
std::string StartHint(const MenuCaptions& captions, int language, const std::string& demoFolder);

// Where the demo project lies: the installed program's shared demo folder, or the data
// folder when it holds welle.vrk (a checkout's build/demo); "" otherwise.
std::string DemoFolder(const std::string& dataFolder, const std::string& executableFolder);

}  // namespace vrk1
