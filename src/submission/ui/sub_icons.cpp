#include "submission/ui/sub_icons.h"

#include <QString>

// Outside any namespace: Q_INIT_RESOURCE declares a global function.
static void initSubIcons()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(sub_icons);
        return true;
    }();
    (void)done;
}

static QIcon iconAt(const char* prefix, int index, int count)
{
    if (index < 0 || index >= count)
        return {};
    initSubIcons();
    return QIcon(QStringLiteral(":/submission/%1%2.svg").arg(QLatin1String(prefix)).arg(index));
}

QIcon subIcon(int index)
{
    return iconAt("SUB_", index, 9);
}

QIcon statusPicture(int index)
{
    return iconAt("ST_", index, 4);
}
