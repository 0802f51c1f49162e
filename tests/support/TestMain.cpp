#include "platform/StringTable.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Headless on a common desktop screen, unless a test run names another (the screen tests run on
    // each size users have). Bare "offscreen" would give an 800x800 screen no user has.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TORVEX_SOURCE_DIR "/tests/screens/screen-1920x1080.json");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // A text asked for by id that the table lacks is a fault, not an empty label.
    platform::StringTable::SetMissingIdHandler([](int id) { ADD_FAILURE() << "no text for string id " << id; });
    return RUN_ALL_TESTS();
}
