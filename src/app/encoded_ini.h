#pragma once

#include "platform/core/ini.h"

#include <QString>

// The engine lists db/search.pdb and db/linkage.pdb are Base64-encoded INI
// files. Reading one decodes it into a temporary file beside it with the extra
// extension letter "d" (search.pdbd), reads that as INI and deletes it again.
// Returns false (with an empty Ini) when the file is missing or unreadable.
bool ReadEncodedIni(const QString& path, Ini& ini, QString* error = nullptr);
