#include "app/assignment.h"

#include "record_store/my_simple_table.h"

void SetAssigned(TMySimpleTable& table, std::string_view field, const std::string& id, bool checked)
{
    const bool present = table.RecordCount() > 0 && table.Locate(field, id);
    if (checked && !present) {
        table.Append();
        table.FieldByName(field)->SetAsString(id);
        table.Post();
    } else if (!checked && present) {
        table.Delete();
    }
}
