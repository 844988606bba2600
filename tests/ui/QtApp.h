#pragma once
// One QApplication for the whole test program, on the offscreen platform unless another is named.
#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>

namespace hq::ui::test {

inline QApplication& app() {
    static int argc = 1;
    static char name[] = "test_ui";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = [] {
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QApplication(argc, argv);
    }();
    return *instance;
}

}  // namespace hq::ui::test
