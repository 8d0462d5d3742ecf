#pragma once
// The window of the scores tests: the sample paper and the sample roster chosen, a few
// sheets listed with their numbers and scores as marking would leave them, the window
// shown; opened files are recorded instead of being handed to the desktop.
#include <QComboBox>
#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/app_context.h"
#include "support/temp_home.h"
#include "ui/main_window.h"
#include "ui/roster_frame.h"
#include "ui/scores_area.h"
#include "ui/scores_frame.h"
#include "ui/workspace_table_model.h"
#include "opened_files.h"
#include "ui_test_support.h"

namespace veltora::test {

inline constexpr const char* kSampleRoster = "GaoYi3Ban.txt";

class ScoresWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ChoosePaper(window_, kSamplePaper));
        QComboBox* rosters = window_.Frame2->Comb名册;
        const int roster = rosters->findText(QString::fromLatin1(kSampleRoster));
        ASSERT_GT(roster, 0);
        rosters->setCurrentIndex(roster);
        emit rosters->activated(roster);
        window_.resize(1280, 800);
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }

    // Lists sheets of (examinee number, score) as marking leaves them.
    void ListSheets(const std::vector<std::pair<std::string, std::string>>& sheets) {
        for (const auto& [number, score] : sheets) {
            const int s = Ws().AppendSheet("s.jpg");
            Ws().SetRec(s, kRecExamineeNo, number);
            Ws().SetRec(s, kRecScore, score);
        }
    }

    void OpenScores() {
        window_.Cmd4->click();
        ASSERT_EQ(window_.CurrentArea(), WorkArea::Scores);
    }

    // Clicks the heading of `column` as the user does.
    static void ClickHeading(QTableView& grid, int column) {
        QHeaderView& header = *grid.horizontalHeader();
        const QPoint at(header.sectionViewportPosition(column) + header.sectionSize(column) / 2, header.height() / 2);
        QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, at);
    }

    // Column `column` of every row of a list, as shown.
    static QStringList Column(const QAbstractItemModel& model, int column) {
        QStringList cells;
        for (int row = 0; row < model.rowCount(); ++row) cells << model.index(row, column).data().toString();
        return cells;
    }

    Workspace& Ws() { return window_.Tables(); }
    ScoresFrame& Frame() { return *window_.Frame4; }
    ScoresArea& Area() { return window_.ScoresCommands(); }
    QString Text(std::string_view key) const { return QString::fromStdString(context_.LangText("main", key)); }

    TempHome home_;
    AppContext context_{home_.Path()};
    MainWindow window_{context_};
    OpenedFiles opened_;
};

}  // namespace veltora::test
