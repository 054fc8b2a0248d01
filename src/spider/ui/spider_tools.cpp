#include "app/ui/subsystem_tools.h"

void RegisterSpiderTools(TfmSpider*)
{
}
