#include "app/check_app.h"

// The one application object.
CCheckApp theApp;

int main(int argc, char** argv) {
    return AfxWinMain(argc, argv);
}
