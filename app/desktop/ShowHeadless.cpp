// The program without a desktop front end: show can only explain the headless road.
#include "ShowCommand.h"

namespace hq::app {

int runShow(const Login& login, const ShowOptions&, int, char**) {
    explainHeadless(login);
    return 2;
}

void installExportWriters() {}

}  // namespace hq::app
