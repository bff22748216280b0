#include "schedule_window/schedule_app.h"

// The one application object.
CScheduleApp theApp;

int main(int argc, char** argv) {
    return AfxWinMain(argc, argv);
}
