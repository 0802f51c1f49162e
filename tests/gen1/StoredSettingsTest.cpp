/*
 * Checks how the program's saved settings survive a trip through a text store: defaults from an
 * empty store, a full write and read back, refusal of bad values and the accepted spellings of
 * booleans. The tests share a fixture whose store lives in a temporary folder. Values go in either
 * through the typed writer or as raw text under a section and key, and come out through three
 * readers: one for the general settings, one for the retry time and one for the wave monitor.
 */
#include "gen1/state/StoredSettings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace torvex106;

namespace {

class StoredSettingsTest : public ::testing::Test {
protected:
    // Writes raw text past the typed writer, so a test can plant values that WriteRegistrySettings
    // would have no reason to produce.
    void store(const QString& section, const QString& key, const QString& value) {
        settings.SaveSetting(kSettingsApp, section, key, value);
    }
    // Must stay declared before the store: members are built in this order and the store needs the
    // folder's path. Destruction runs in reverse, so the store is gone before the folder is
    // deleted.
    QTemporaryDir folder;
    platform::QtSettingsStore settings{folder.path()};
};

} // namespace

TEST_F(StoredSettingsTest, AnEmptyStoreGivesTheDefaults) {
    const RegistrySettings s = ReadRegistrySettings(settings);
    EXPECT_FALSE(s.Rs232cMode);
    EXPECT_EQ(s.PortNumber, 1);
    EXPECT_EQ(s.AxisNumber, 0);
    EXPECT_EQ(s.BaudRate, "9600");
    EXPECT_EQ(s.Language, 0);
    EXPECT_TRUE(s.Online);
    EXPECT_TRUE(s.RtMon);
    EXPECT_EQ(s.WriteSel, (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(s.PrmCnctSel, 0);
    EXPECT_TRUE(s.AxisCngCtn);
    EXPECT_TRUE(s.PrmCnctCtn);
    EXPECT_EQ(ReadRetryTime(settings), 250);
    EXPECT_EQ(ReadWaveMonSettings(settings), (WaveMonSettings{2, 1, 2, 0, 0, 0, 0, 128, 50, 50}));
}

TEST_F(StoredSettingsTest, EverythingWrittenReadsBackAsText) {
    // The values differ from the defaults, so a setting lost on the way would come back as its
    // default and fail the comparison; in WriteSel the middle flag alone keeps its default.
    // Several sit at the edge of what is accepted: port 16, retry time 2000 and trigger position
    // 205 pass here, while 17, 2001 and 206 are refused in the next test.
    RegistrySettings s;
    s.Rs232cMode = true;
    s.PortNumber = 16;
    s.AxisNumber = 14;
    s.BaudRate = "115200";
    s.Online = false;
    s.RtMon = false;
    s.WriteSel = {false, true, false};
    s.PrmCnctSel = 2;
    s.AxisCngCtn = false;
    s.PrmCnctCtn = false;
    s.Language = 1;
    const WaveMonSettings w{7, 4, 5, 3, 2, 1, 3, 205, 0, 100};
    WriteRegistrySettings(settings, s, 2000, w);
    EXPECT_EQ(ReadRegistrySettings(settings), s);
    EXPECT_EQ(ReadRetryTime(settings), 2000);
    EXPECT_EQ(ReadWaveMonSettings(settings), w);
    // Reads the raw text, because a round trip alone would also pass if writer and reader agreed
    // on a different spelling or key.
    const auto text = [&](const char* section, const char* key) {
        return settings.GetSetting(kSettingsApp, QString::fromLatin1(section), QString::fromLatin1(key));
    };
    EXPECT_EQ(text("COMSetting", "USB-RS232C"), "True");
    EXPECT_EQ(text("COMSetting", "Online"), "False");
    EXPECT_EQ(text("COMSetting", "BaudRate"), "115200");
    EXPECT_EQ(text("COMSetting", "RetryTime"), "2000");
    EXPECT_EQ(text("Language", "Language"), "1");
    EXPECT_EQ(text("WaveMonSettings", "TrgPosition"), "205");
}

TEST_F(StoredSettingsTest, ABadValueTakesItsOwnDefaultAndLeavesTheOthers) {
    // These four are given values other than their defaults, so that a bad neighbour resetting
    // more than itself would show.
    store("COMSetting", "USB-RS232C", "True");
    store("COMSetting", "PortNumber", "7");
    store("COMSetting", "AxisNumber", "3");
    store("COMSetting", "BaudRate", "38400");
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    // Numbers just past a limit, negative ones and texts that are no number are all replaced by
    // the default, not moved to the nearest limit: port 17 reads as 1, not 16. Nor is a number
    // picked out of a longer text: axis "x3" gives 0, not 3.
    const Case bad[] = {
        {"COMSetting", "Online", "abc"},
        {"COMSetting", "RtMon", ""},
        {"COMSetting", "PortNumber", "17"},
        {"COMSetting", "PortNumber", "-1"},
        {"COMSetting", "AxisNumber", "16"},
        {"COMSetting", "AxisNumber", "x3"},
        {"COMSetting", "BaudRate", "4800"},
        {"COMSetting", "BaudRate", "fast"},
        {"Language", "Language", "2"},
        {"COMSetting", "RetryTime", "0"},
        {"COMSetting", "RetryTime", "199"},
        {"COMSetting", "RetryTime", "2001"},
        {"COMSetting", "PrmCnctSel", "3"},
        {"COMSetting", "PrmWrite", "yes"},
        {"WaveMonSettings", "VelScale", "8"},
        {"WaveMonSettings", "TqScale", "5"},
        {"WaveMonSettings", "TimeScale", "-1"},
        {"WaveMonSettings", "Edge", "4"},
        {"WaveMonSettings", "LgcSel", "3"},
        {"WaveMonSettings", "Wave", "2"},
        {"WaveMonSettings", "Trig", "9"},
        {"WaveMonSettings", "TrgPosition", "50"},
        {"WaveMonSettings", "TrgPosition", "206"},
        {"WaveMonSettings", "Zero0", "101"},
        {"WaveMonSettings", "Zero1", "-5"},
        {"WaveMonSettings", "Zero1", "1e9"},
    };
    for (const Case& c : bad) {
        store(c.section, c.key, c.value);
        const RegistrySettings s = ReadRegistrySettings(settings);
        const RegistrySettings d;
        const WaveMonSettings w = ReadWaveMonSettings(settings);
        const WaveMonSettings dw;
        const QString key = QString::fromLatin1(c.key);
        const QString what = QString::fromLatin1(c.key) + " = " + QString::fromLatin1(c.value);
        EXPECT_TRUE(s.Rs232cMode) << what.toStdString();
        // Only the key under test may fall back; for a bad axis number the port must still read 7.
        EXPECT_EQ(s.PortNumber, key == "PortNumber" ? d.PortNumber : 7) << what.toStdString();
        EXPECT_EQ(s.AxisNumber, key == "AxisNumber" ? d.AxisNumber : 3) << what.toStdString();
        EXPECT_EQ(s.BaudRate, key == "BaudRate" ? d.BaudRate : "38400") << what.toStdString();
        EXPECT_EQ(s.Online, d.Online) << what.toStdString();
        EXPECT_EQ(s.RtMon, d.RtMon) << what.toStdString();
        EXPECT_EQ(s.Language, d.Language) << what.toStdString();
        EXPECT_EQ(s.PrmCnctSel, d.PrmCnctSel) << what.toStdString();
        EXPECT_EQ(s.WriteSel, d.WriteSel) << what.toStdString();
        EXPECT_EQ(ReadRetryTime(settings), kDefaultRetryTime) << what.toStdString();
        EXPECT_EQ(w, dw) << what.toStdString();
        // Puts the planted value back before the next row. Otherwise a port left at "-1" would
        // read as 1 in the axis rows, which expect 7.
        store(c.section, c.key,
              key == "PortNumber"   ? "7"
              : key == "AxisNumber" ? "3"
              : key == "BaudRate"   ? "38400"
                                    : "");
    }
}

TEST_F(StoredSettingsTest, BooleansAcceptTrueFalseOrNumbers) {
    struct Case {
        const char* value;
        bool online;
    };
    // Case and surrounding spaces do not matter, and a number counts as true unless it is zero, so
    // -1 and 2 both turn it on. Online defaults to true, so it is the false rows that prove the
    // text was really read.
    for (const Case c : {Case{"True", true}, Case{"False", false}, Case{"false", false}, Case{"0", false},
                         Case{"-1", true}, Case{" 2 ", true}, Case{"TRUE", true}}) {
        store("COMSetting", "Online", c.value);
        EXPECT_EQ(ReadRegistrySettings(settings).Online, c.online) << c.value;
    }
}
