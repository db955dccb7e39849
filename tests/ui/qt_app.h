#pragma once
// One QApplication for every test of a program (the offscreen platform in CTest).
#include <QApplication>

namespace dw::test {

inline QApplication& QtApp() {
    static int argc = 1;
    static char name[] = "dustwork-tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's test devices outlive any static order at exit.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

} // namespace dw::test
