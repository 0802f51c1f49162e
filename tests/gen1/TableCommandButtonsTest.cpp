// The four buttons under each table window, clicked as a user clicks them: each runs its own one of
// the window's transfers.
#include "PointTablesFixture.h"
#include "gen1/windows/PrmTbl.h"

namespace {

using torvex106::Forms;
using torvex106::TableCommandWindow;

struct TableButtons {
    const char* name;
    TableCommandWindow& (*window)(const Forms&);
    const char* readCommand; // what "Read Servo" asks the driver on axis 0

    friend void PrintTo(const TableButtons& table, std::ostream* out) { *out << table.name; }
};

class TableCommandButtonsTest : public PointTablesFixture,
                                public ::testing::WithParamInterface<TableButtons> {};

} // namespace

TEST_P(TableCommandButtonsTest, EachButtonRunsItsOwnTransfer) {
    startLinked();
    TableCommandWindow& window = GetParam().window(f());
    // "Write File" and "Write Servo" otherwise wait for the table's data.
    for (QPushButton* button : window.Command)
        button->setEnabled(true);
    const auto& requests = env.dialogs.requests();

    env.dialogs.answer(std::nullopt);
    window.Command[0]->click();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_TRUE(requests.last().overwritePrompt) << "\"Write File\" asks where to save";

    env.dialogs.answer(std::nullopt);
    window.Command[1]->click();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_TRUE(requests.last().fileMustExist) << "\"Read File\" asks which file to read";

    window.Command[2]->click();
    EXPECT_EQ(requests.size(), 2);
    EXPECT_TRUE(sent().isEmpty()) << "\"Write Servo\" with nothing changed writes nothing";

    window.Command[3]->click();
    EXPECT_EQ(sent(), QStringList{GetParam().readCommand});
}

INSTANTIATE_TEST_SUITE_P(
    EveryTable, TableCommandButtonsTest,
    ::testing::Values(
        TableButtons{"Parameters", [](const Forms& f) -> TableCommandWindow& { return *f.prmTbl; }, "0pa"},
        TableButtons{"Points", [](const Forms& f) -> TableCommandWindow& { return *f.pointTbl; }, "0ta"},
        TableButtons{"Commands", [](const Forms& f) -> TableCommandWindow& { return *f.comTbl; }, "0ca"}),
    [](const auto& info) { return std::string(info.param.name); });
