#include "app/ui/app_resources.h"

#include <QtCore/qglobal.h>
#include <QDir>

static void initIcons()
{
    Q_INIT_RESOURCE(icons);
    Q_INIT_RESOURCE(startup_icons);
}

void initAppResources()
{
    static bool done = false;
    if (!done) {
        done = true;
        initIcons();
    }
}
