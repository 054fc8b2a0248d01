#pragma once

#include "record_store/my_field.h"
#include "record_store/my_record.h"
#include "record_store/my_simple_table.h"

#include <string_view>

// A value of any row without making a record object for it: while the table
// is browsed the cursor moves to the row (a write through the value changes
// the stored row); while a row is edited the record itself is used, as a
// movement would drop the edit. A loop over every row of a large table then
// costs no copy of the table.
inline TMyField* FieldOfRow(TMySimpleTable& table, int row, std::string_view name)
{
    if (table.State() != TMySimpleTable::dsBrowse)
        return table.Records(row)->FieldByName(name);
    table.MoveTo(row);
    return table.FieldByName(name);
}
