#include "dbf/engine_popups.h"

#include <gtest/gtest.h>

namespace vrk1::dbf {
namespace {

struct Recorder : PopupFactory {
  struct Popup : MessagePopup {
    explicit Popup(std::vector<std::string>* texts) : texts(texts) {}
    void SetText(const std::string& text) override { texts->push_back(text); }
    std::vector<std::string>* texts;
  };
  std::unique_ptr<MessagePopup> ShowMessage(const std::string& caption,
                                            const std::string& text) override {
    captions.push_back(caption);
    texts.push_back(text);
    return std::make_unique<Popup>(&texts);
  }
  std::vector<std::string> captions, texts;
};

TEST(EnginePopups, ProgressBarEmptiesAndRefills) {
  Recorder recorder;
  ProgressPopup progress(recorder, "Indexing x.ndx...");
  ASSERT_EQ(recorder.captions, std::vector<std::string>{"Indexing x.ndx..."});
  EXPECT_EQ(recorder.texts[0], std::string(100, '|'));
  for (int i = 0; i < 100; ++i) progress.Step();
  EXPECT_EQ(recorder.texts[1], std::string(99, '|'));
  EXPECT_EQ(recorder.texts.back(), "");
  progress.Step();
  EXPECT_EQ(recorder.texts.back(), std::string(100, '|'));
}

TEST(EnginePopups, BatchRunsShowNothing) {
  NoPopups none;
  ProgressPopup progress(none, "Appending...");
  progress.Step();  // no window, no crash
  EXPECT_EQ(none.ShowMessage("a", "b"), nullptr);
}

}  // namespace
}  // namespace vrk1::dbf
