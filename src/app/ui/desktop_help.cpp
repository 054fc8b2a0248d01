#include "app/ui/desktop_help.h"

#include "app/data.h"

#include <QDesktopServices>

void DesktopHelp::install()
{
    SetHelpUrlOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); });
}
