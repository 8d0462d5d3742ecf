#pragma once
// A scripted host that also records what the marking commands report while they run.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_context.h"
#include "scoring/workspace.h"
#include "scripted_host.h"
#include "support/temp_home.h"
#include "workflow/marking_state.h"

namespace veltora::test {

class MarkingHost : public ScriptedHost {
public:
    std::vector<std::string> progress;  // "done/total text" of every Progress call
    std::vector<std::string> tips;
    int imagesShown = 0;
    bool lastImageEmpty = true;
    std::function<void()> onEvents;     // runs when the command lets events through
    std::optional<std::filesystem::path> fileToChoose;  // the open-file dialog's answer

    std::optional<std::filesystem::path> ChooseFile(const std::string&, const std::string&) override {
        return fileToChoose;
    }

    void Progress(int done, int total, const std::string& text) override {
        progress.push_back(std::to_string(done) + "/" + std::to_string(total) + " " + text);
    }
    void ProcessEvents() override {
        if (onEvents) onEvents();
    }
    void ShowTip(const std::string& text) override { tips.push_back(text); }
    void ShowSheetImage(const Raster& image) override {
        ++imagesShown;
        lastImageEmpty = image.Empty();
    }
};

// What a marking command works on: an empty program folder, its context, fresh tables
// and marking state, and the recording host.
class MarkingFixture : public ::testing::Test {
protected:
    std::string Text(std::string_view key) const { return ctx.LangText("main", key); }

    TempHome home;
    AppContext ctx{home.Path()};
    Workspace ws;
    MarkingState state;
    MarkingHost host;
};

}  // namespace veltora::test
