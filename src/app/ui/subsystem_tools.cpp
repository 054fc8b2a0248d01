#include "app/ui/subsystem_tools.h"

std::vector<TfmSpider::ToolEntry> SubsystemToolEntries()
{
    // A tool joins the program here; the start-up wizard then offers it too.
    return {SubmissionToolEntry(), RankingToolEntry(), AnalyzerToolEntry(), MetaTagToolEntry(),
            DoorwayToolEntry(),    FtpToolEntry(),     UpdaterToolEntry(),  SchedulerToolEntry()};
}

std::vector<TfmSpider::Tool> ProgramTools()
{
    std::vector<TfmSpider::Tool> tools;
    for (const TfmSpider::ToolEntry& entry : SubsystemToolEntries())
        tools.push_back(entry.tool);
    return tools;
}

void RegisterSubsystemTools(TfmSpider* window)
{
    for (TfmSpider::ToolEntry& entry : SubsystemToolEntries())
        window->registerTool(std::move(entry));
    RegisterSpiderTools(window);
    RegisterSubmissionTools(window);
    RegisterRankingTools(window);
    RegisterSchedulerTools(window);
    RegisterFtpTools(window);
    RegisterGenerationTools(window);
}
