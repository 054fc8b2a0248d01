#include "generation/report_kind.h"

#include "generation/generation_error.h" // QT_TRANSLATE_NOOP without Qt

// The list entries and descriptions are marked for the report page, which
// shows them translated; the subjects go into e-mails and stay English.
const ReportKindInfo& reportKindInfo(ReportKind kind)
{
    static const ReportKindInfo kinds[kReportKindCount] = {
        {QT_TRANSLATE_NOOP("ReportKind", "Full Report"),
         "pt_full.txt",
         "full.txt",
         "Full Report",
         QT_TRANSLATE_NOOP("ReportKind",
                           "This report details complete information for this project, including;\r\nProject data, "
                           "ranking report, submission report, and engine listings."),
         {"home", "projset", "sublast", "engines", "ranklast", "rankhis", "audit"},
         true},
        {QT_TRANSLATE_NOOP("ReportKind", "Last Submission Report"),
         "pt_lstsub.txt",
         "lstsub.txt",
         "Last Submission Report",
         QT_TRANSLATE_NOOP("ReportKind", "The report includes the complete information on the last submission "
                                         "results of the current project."),
         {"home", "sublast"},
         false},
        {QT_TRANSLATE_NOOP("ReportKind", "Ranking Report"),
         "pt_rank.txt",
         "rank.txt",
         "Ranking Report",
         QT_TRANSLATE_NOOP("ReportKind",
                           "The report contains the full information on the ranking results of the selected project."),
         {"home", "ranklast", "rankhis"},
         true},
        {QT_TRANSLATE_NOOP("ReportKind", "Project Data Report"),
         "pt_pr.txt",
         "project.txt",
         "Project Settings Report",
         QT_TRANSLATE_NOOP("ReportKind", "This report contains the Project Settings data. It does not contain any "
                                         "information on submission or ranking."),
         {"home", "projset"},
         false},
        {QT_TRANSLATE_NOOP("ReportKind", "Promotional Resources"),
         "pt_engines.txt",
         "promres.txt",
         "Promotional Engines Report",
         QT_TRANSLATE_NOOP("ReportKind",
                           "The report contains the list of available search engines with their short description."),
         {"home", "engines"},
         false},
    };
    const int index = static_cast<int>(kind);
    return kinds[index >= 0 && index < kReportKindCount ? index : 0];
}
