#pragma once

#include "record_store/my_table.h"

// One class per table of the database; they add nothing to TMyTable but
// their name. The project table with its subtables is TProjectTable
// (project_table.h).

class TPopulTable : public TMyTable {
public:
    using TMyTable::TMyTable;
};

class TDef_CatTable : public TMyTable {
public:
    using TMyTable::TMyTable;
};

class TClassTable : public TMyTable {
public:
    using TMyTable::TMyTable;
};

class TCategoryTable : public TMyTable {
public:
    using TMyTable::TMyTable;
};

class TFTypeTable : public TMyTable {
public:
    using TMyTable::TMyTable;
};

class TEngineTable : public TMyTable {
public:
    using TMyTable::TMyTable;
};

class TRep_SettTable : public TMyTable {
public:
    using TMyTable::TMyTable;
};

class TSchedulTable : public TMyTable {
public:
    using TMyTable::TMyTable;
};

class TSystemTable : public TMyTable {
public:
    using TMyTable::TMyTable;
};

class TEAssignTable : public TMyTable {
public:
    using TMyTable::TMyTable;
};

class TKeywordTable : public TMyTable {
public:
    using TMyTable::TMyTable;
};

class TFAssignTable : public TMyTable {
public:
    using TMyTable::TMyTable;
};

class TCAssignTable : public TMyTable {
public:
    using TMyTable::TMyTable;
};

class TPAssignTable : public TMyTable {
public:
    using TMyTable::TMyTable;
};

class TLnk_StatTable : public TMyTable {
public:
    using TMyTable::TMyTable;
};

class TLinksTable : public TMyTable {
public:
    using TMyTable::TMyTable;
};

class TRankStatTable : public TMyTable {
public:
    using TMyTable::TMyTable;
};
