#pragma once
// The screen device (3): drawings become records of the plot window's display list.
//
// Borrows the plot model, the settings, the prompt state and the prompt backend; all must
// outlive it. Block insertions go to the block drawer the CAD subsystem plugs in.
#include <functional>
#include <string>
#include <string_view>

#include "graphics/cad_device.h"
#include "graphics/plot_shapes.h"

namespace vrk1 {

class PlotModel;
class PromptBackend;
struct PromptState;
struct Settings;

class ScreenDevice : public PlotShapes<CadDevice> {
 public:
  // Draws the block file of a name with insertion point, rotation and scales.
  // Failed when the block could not be drawn whole.
  using BlockDrawer = std::function<Outcome(std::string_view name, double xScale, double yScale,
                                            double angle, double x, double y)>;

  ScreenDevice(PlotModel& plot, const Settings& settings, const PromptState& flags,
               PromptBackend& prompts);
  void SetBlockDrawer(BlockDrawer drawer) { blockDrawer_ = std::move(drawer); }

  bool Open(const std::string& fileName) override;
  void Sheet(double xmin, double ymin, double xmax, double ymax) override;
  void LayerTables(int) override {}
  void BeginPage() override;
  void EndPage() override {}
  Outcome Close() override;
  void Pen(int pen) override;
  void LineStyle(int style) override;
  void TextStyle(int font, double angle, double height, double width) override;
  void Text(std::string_view text, double x, double y, const CadTextState& style) override;
  void Solid(const std::array<double, 8>& c) override;
  void InsertBlock(std::string_view name, double x, double y, double angle, double xScale,
                   double yScale) override;

 private:
  const Settings& settings_;
  const PromptState& flags_;
  PromptBackend& prompts_;
  BlockDrawer blockDrawer_;
  bool blockErrorShown_ = false;  // reported once per drawing
  Outcome blocksDrawn_;           // the first block of the drawing that was not drawn whole
};

// Deletes the block files "$*.dx$" that drawings left in folder.
void DeleteBlockFiles(const std::string& folder);

}  // namespace vrk1
