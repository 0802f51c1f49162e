// "Write File" and "Read File" of the parameter table: the file byte for byte, reading off-line,
// the comparison with the driver's values on-line, and the boxes of a bad file.
#include "ParameterTableFixture.h"
#include "gen1/protocol/ParameterFile.h"

using platform::MsgAnswer;
using platform::MsgIcon;

namespace {

// The first line of a file must equal one of these two headers. The second begins with the whole
// of the first, so the comparison has to cover the complete line.
const QByteArray kPlain = "Zanth-Servo parameter file";
const QByteArray kWithSystem = "Zanth-Servo parameter file with system parameter";

// Command 0 writes a file, command 1 reads one and command 3 reads the driver's values. The file
// dialog's answer is set before the click because the command asks for the path while it runs.
class ParameterFileCommandsTest : public ParameterTableFixture {
protected:
    void readFile(const QByteArray& bytes) {
        const QString path = filePath("in.prm");
        writeFile(path, bytes);
        env.dialogs.answer(path);
        prm().Command_Click(1);
    }
    // The driver's values, then a file read that compares with them.
    void startLinkedWithDriverValues() {
        // With the monitor on, a poll is already waiting for its answer when the read is clicked.
        // The monitor reply ends that poll and lets the read go out, and only then can the
        // parameter reply be matched to it.
        startOnline(true);
        prm().Command_Click(3);
        reply(MonitorText(0));
        reply(AllParametersText(DriverValues()));
        clearSent();
    }
    // A file read on-line: it waits for the driver's values, which the next poll's turn asks for.
    void compareWith(const QByteArray& header, const std::vector<std::int32_t>& values) {
        // The file must be read before the monitor reply, since the comparison's request is sent
        // when that reply frees the link.
        readFile(ParameterFile(header, values));
        reply(MonitorText(0));
    }
    static std::vector<std::int32_t> DriverFileValues(int count) {
        const auto values = DriverValues();
        return {values.begin(), values.begin() + count};
    }
};

} // namespace

TEST_F(ParameterFileCommandsTest, WriteFileSavesEveryValueWithThePlainHeader) {
    // The monitor is off here, so the read is sent at once and its reply can follow without a
    // monitor reply in between.
    startOnline();
    prm().Command_Click(3);
    reply(AllParametersText(DriverValues()));
    type(6, "-5");
    const QString path = filePath("out.prm");
    env.dialogs.answer(path);
    prm().Command_Click(0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    auto values = DriverValues();
    // The file must hold the typed -5, not the value the driver last sent: saving takes the table
    // as it stands.
    values[6] = -5;
    EXPECT_EQ(file.readAll(), torvex106::ParameterFileBytes(values));
    const auto& request = env.dialogs.requests().last();
    EXPECT_EQ(request.filter, "Parameter(*.prm)|*.prm|All(*.*)|*.*");
    EXPECT_EQ(request.defaultExt, "prm");
    EXPECT_TRUE(request.overwritePrompt);
    EXPECT_TRUE(dirty(6)) << "saving changes nothing in the table";
}

// A cancelled dialog and an empty path both end the command without a box. Only a path that cannot
// be opened, here in a folder that does not exist, reports an error.
TEST_F(ParameterFileCommandsTest, WriteFileCancelledOrFailing) {
    startOnline();
    env.dialogs.answer(std::nullopt);
    prm().Command_Click(0);
    env.dialogs.answer(QString());
    prm().Command_Click(0);
    EXPECT_TRUE(env.boxes.shown().isEmpty());
    env.boxes.expect("File Access Error", MsgAnswer::Ok);
    env.dialogs.answer(filePath("no/such/folder/out.prm"));
    prm().Command_Click(0);
    EXPECT_EQ(env.boxes.shown().last().icon, MsgIcon::Critical);
    EXPECT_EQ(env.boxes.shown().last().title, "Error");
}

// Off-line there are no driver values to compare with, so all 60 user parameters count as changed,
// even parameter 0, whose file value is 0.
TEST_F(ParameterFileCommandsTest, OffLineReadMarksAndColoursEveryUserParameterAndEnablesOnlyWriteFile) {
    startOffline();
    readFile(ParameterFile(kPlain, DriverFileValues(60)));
    for (int n = 0; n < 60; ++n) {
        EXPECT_TRUE(dirty(n)) << n;
        EXPECT_EQ(color(n), FromFile()) << n;
    }
    EXPECT_EQ(field(8), "8");
    // The plain header covers parameters 0 to 59 only, so 60 is the first that must stay
    // untouched.
    EXPECT_FALSE(dirty(60));
    EXPECT_TRUE(m().PrmXfer.Loaded);
    EXPECT_TRUE(prm().Command[0]->isEnabled()) << "the loaded table can be saved again";
    EXPECT_FALSE(prm().Command[2]->isEnabled());
    EXPECT_FALSE(prm().Command[3]->isEnabled());
    EXPECT_TRUE(sent().isEmpty());
    const auto& request = env.dialogs.requests().last();
    EXPECT_TRUE(request.fileMustExist);
}

TEST_F(ParameterFileCommandsTest, AFileWithTheSystemHeaderFillsTheSystemParametersToo) {
    startOffline();
    auto values = DriverFileValues(120);
    values[93] = -300; // below its minimum: clamped
    readFile(ParameterFile(kWithSystem, values));
    EXPECT_TRUE(m().params.PrmFileHasSystem);
    // The system window counts its fields from 0, so field 59 is parameter 119 and field 33 is
    // parameter 93.
    EXPECT_EQ(sprm().TxtPrm[59]->text(), "119");
    EXPECT_EQ(sprm().TxtPrm[33]->text(), "-200");
    EXPECT_TRUE(dirty(119));
}

// Thirty values fill parameters 0 to 29, and they stay in the table after the error box. The table
// still does not count as loaded, because its other half never came.
TEST_F(ParameterFileCommandsTest, AShortFileTakesWhatItHasThenReportsTheFailure) {
    startOffline();
    env.boxes.expect("File Access Error", MsgAnswer::Ok);
    readFile(ParameterFile(kPlain, DriverFileValues(30)));
    EXPECT_TRUE(dirty(29));
    EXPECT_EQ(field(29), "29");
    EXPECT_FALSE(dirty(30));
    EXPECT_FALSE(m().PrmXfer.Loaded);
}

TEST_F(ParameterFileCommandsTest, AWrongHeaderIsRefusedAndNothingIsRead) {
    startOffline();
    env.boxes.expect("Idetification Error", MsgAnswer::Ok);
    // Only the case of two letters differs from the plain header, and the 60 values behind it are
    // good, so the refusal comes from the header alone.
    readFile(ParameterFile("zanth-servo parameter file", DriverFileValues(60)));
    EXPECT_EQ(env.boxes.shown().last().title, "Error");
    EXPECT_EQ(env.boxes.shown().last().icon, MsgIcon::Critical);
    EXPECT_FALSE(dirty(8));
    EXPECT_EQ(field(8), "0");
}

// The language is stored before the start. A first line that matches no header and a file with no
// line at all lead to different boxes.
TEST_F(ParameterFileCommandsTest, JapaneseBoxesOfABadFile) {
    store("Language", "Language", "1");
    startOffline();
    env.boxes.expect("Torvexのパラメータファイルではありません", MsgAnswer::Ok);
    readFile("Torvex");
    env.boxes.expect("ファイルアクセスに失敗しました", MsgAnswer::Ok);
    readFile("");
    EXPECT_EQ(env.boxes.shown().last().title, "エラー");
}

// The file's values wait until a fresh read of the driver is answered, and only parameters that
// differ from it are marked. A value above its maximum is brought down to the maximum before it is
// compared.
TEST_F(ParameterFileCommandsTest, OnLineTheFileIsComparedWithTheDriversValues) {
    startLinkedWithDriverValues();
    auto values = DriverFileValues(60);
    values[8] = 800;
    values[9] = 5000000; // above its maximum 999999: taken as the maximum, which differs
    values[12] = 99999;  // above 9999; the driver holds 12
    readFile(ParameterFile(kPlain, values));
    EXPECT_TRUE(m().params.PrmCompareAfterRead);
    EXPECT_TRUE(busyShown());
    // Nothing goes out yet because a poll is still unanswered; the monitor reply below frees the
    // link for the request.
    EXPECT_TRUE(sent().isEmpty());
    reply(MonitorText(0));
    EXPECT_EQ(sent(), QStringList{"0pa"}) << "the driver's values first";
    auto driver = DriverValues();
    // The earlier read gave 12 for this parameter. A comparison with that old value would mark it,
    // so the clean result below proves that the new reply is the one used.
    driver[12] = 9999; // now the driver holds the maximum: no difference
    reply(AllParametersText(driver));
    for (int n = 0; n < 120; ++n)
        EXPECT_EQ(dirty(n), n == 8 || n == 9) << n;
    EXPECT_EQ(color(8), FromFile());
    EXPECT_EQ(color(9), FromFile());
    EXPECT_EQ(field(9), "999999");
    EXPECT_EQ(color(12), White());
    EXPECT_FALSE(m().params.PrmCompareAfterRead);
    EXPECT_FALSE(busyShown());
    EXPECT_TRUE(prm().Command[2]->isEnabled());
}

TEST_F(ParameterFileCommandsTest, APlainFileComparesOnlyTheUserParameters) {
    startLinkedWithDriverValues();
    auto values = DriverFileValues(120);
    // The driver holds 70 here, so the value differs, but the plain header keeps parameters from
    // 60 up out of the comparison.
    values[70] = 1;
    compareWith(kPlain, values);
    reply(AllParametersText(DriverValues()));
    for (int n = 0; n < 120; ++n)
        EXPECT_FALSE(dirty(n)) << n;
}

// On-line a short file gives nothing to the table, unlike off-line, where the values before its
// end are taken. No request may stay queued either, or the next poll's turn would send a read
// nobody needs.
TEST_F(ParameterFileCommandsTest, ABadFileStartsNoComparison) {
    startLinkedWithDriverValues();
    env.boxes.expect("File Access Error", MsgAnswer::Ok);
    readFile(ParameterFile(kPlain, DriverFileValues(30)));
    env.boxes.expect("Idetification Error", MsgAnswer::Ok);
    readFile(ParameterFile("Zanth-Servo v/a/t commands file", DriverFileValues(60)));
    EXPECT_FALSE(m().params.PrmCompareAfterRead);
    EXPECT_FALSE(m().PrmXfer.Busy);
    EXPECT_FALSE(busyShown());
    EXPECT_TRUE(exchange().Queued().isEmpty());
    EXPECT_FALSE(dirty(0)) << "no value was taken";
}

// The pending comparison has to be dropped together with the failed transfer. Otherwise the file's
// 800 would be compared in a later, unrelated read and parameter 8 marked as changed.
TEST_F(ParameterFileCommandsTest, AComparisonEndsWithItsTransfer) {
    startLinkedWithDriverValues();
    auto values = DriverFileValues(60);
    values[8] = 800;
    compareWith(kPlain, values);
    // The request must be on its way before time runs, so that the failure below belongs to this
    // transfer.
    ASSERT_EQ(sent(), QStringList{"0pa"});
    // No answer: five resends, then the user gives up.
    env.boxes.expect("Communication Failure", MsgAnswer::Cancel);
    tick(60);
    EXPECT_FALSE(m().PrmXfer.Busy);
    // An answer that comes after all compares nothing, and neither does a later read.
    reply(AllParametersText(DriverValues()));
    EXPECT_FALSE(dirty(8));
    EXPECT_FALSE(m().params.PrmCompareAfterRead);
    prm().Command_Click(3);
    reply(MonitorText(0));
    reply(AllParametersText(DriverValues()));
    EXPECT_FALSE(dirty(8));
    EXPECT_EQ(field(8), "8");
    EXPECT_FALSE(m().params.PrmCompareAfterRead);
}

// All values lie inside their limits, the two extremes included, so clamping alters none of them
// and the bytes can match.
TEST_F(ParameterFileCommandsTest, AReadFileRoundTripIsByteForByte) {
    startOffline();
    auto values = DriverValues();
    values[6] = -99999999;
    values[32] = 99999999;
    const QByteArray bytes = torvex106::ParameterFileBytes(values);
    // The system header is needed to load all 120 values. Writing always uses the plain header, so
    // the result is compared with the bytes as they were before this change.
    QByteArray withSystem = bytes;
    withSystem.replace(0, kPlain.size(), kWithSystem);
    readFile(withSystem);
    const QString path = filePath("again.prm");
    env.dialogs.answer(path);
    prm().Command_Click(0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
}
