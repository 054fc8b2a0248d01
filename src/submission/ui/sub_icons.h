#pragma once

#include <QIcon>

// The run grid's state pictures "SUB_0" to "SUB_8" (index as the grid uses
// them) and the statistics list's status pictures (0 failed registration,
// 1 server error, 2 registered, 3 skipped). A null icon past the ends.
QIcon subIcon(int index);
QIcon statusPicture(int index);
