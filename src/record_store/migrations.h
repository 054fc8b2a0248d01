#pragma once

#include <cstdint>
#include <string_view>

class TMyTable;
class TLinksTable;
class TProjectTable;
class TSystemTable;

// Fields added to the database after it first shipped. A loaded table that
// lacks one gets it: the field is added to the schema, the table is saved to
// the file it was read from and read again, so every record has the field
// with an empty value. Each returns whether it changed the table.

// Adds one field when no field of that name (any case) exists.
bool AddMissingField(TMyTable& table, std::string_view name, uint8_t fieldType);

// links: LASTURLSUBMIT (text). Run by TProjectTable::LoadProjectTables.
bool MigrateLinksTable(TLinksTable& links);
// lnk_stat: REASON (text, why a result failed or was skipped). Run with the
// project's tables and on the scheduler's status table.
bool MigrateLnkStatTable(TMyTable& status);
// rankstat: SOURCE (text, where the position came from; empty in older rows,
// which read as the result-page scan). Run with the project's tables.
bool MigrateRankStatTable(TMyTable& rankStat);
// project: SENDEMAILSCHEDULER (flag), then INDEXNOWKEY (text, the project's
// IndexNow key), then the crawl's SPIGNROBOTS, SPKEEPTRACK (flags) and
// SPHOSTCONN (integer), each added by itself. Run at start-up after project.pdb is loaded.
bool MigrateProjectTable(TProjectTable& project);
// system: SMTPUSER, SMTPPASS, MainURL2 (text), each added by itself. Run at start-up.
bool MigrateSystemTable(TSystemTable& system);
