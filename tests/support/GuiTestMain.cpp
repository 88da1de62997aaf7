// Test main of the GUI suites: one QApplication for the whole run.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // The suites see no printer queue of the machine's: a server that is
    // not there has none, whatever queues this machine has set up.
    ::setenv("CUPS_SERVER", "/nonexistent/vellora-tests/cups.sock", 0);
    QApplication app(argc, argv);
    QApplication::setApplicationName("vellora");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
