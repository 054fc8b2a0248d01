#pragma once

// Shows help pages in the desktop's browser where there is no help viewer
// program; start-up installs it once a QApplication exists.
class DesktopHelp {
public:
    static void install();
};
