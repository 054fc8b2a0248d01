#include "app/ui/subsystem_tools.h"

void RegisterSubsystemTools(TfmSpider* window)
{
    RegisterSpiderTools(window);
    RegisterSubmissionTools(window);
}
