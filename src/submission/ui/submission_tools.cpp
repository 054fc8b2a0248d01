#include "app/ui/subsystem_tools.h"

void RegisterSubmissionTools(TfmSpider*)
{
}
