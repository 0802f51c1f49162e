#include "platform/StringTable.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // A text asked for by id that the table lacks is a fault, not an empty label.
    platform::StringTable::SetMissingIdHandler([](int id) { ADD_FAILURE() << "no text for string id " << id; });
    return RUN_ALL_TESTS();
}
