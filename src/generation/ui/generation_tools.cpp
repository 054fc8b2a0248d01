#include "app/data.h"
#include "app/ui/fm_spider.h"
#include "app/ui/subsystem_tools.h"
#include "generation/ui/form_door_way.h"
#include "generation/ui/frame_report.h"
#include "generation/ui/pn_doorway.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTabWidget>

namespace {

TFormDoorWay* doorwayPage(TfmSpider* window)
{
    return qobject_cast<TFormDoorWay*>(window->page(TfmSpider::Tool::Doorway));
}

} // namespace

TfmSpider::ToolEntry DoorwayToolEntry()
{
    TfmSpider::ToolEntry entry;
    entry.tool = TfmSpider::Tool::Doorway;
    entry.buttonCaption = QCoreApplication::translate("TfmSpider", "Doorway\nPage\nGenerator");
    entry.picture = 8;
    entry.title = QCoreApplication::translate("TfmSpider", "Doorway Page Generator");
    entry.toolsMenuText = QCoreApplication::translate("TfmSpider", "Doorway page generator");
    entry.wizardsMenuText = QCoreApplication::translate("TfmSpider", "Doorway page generator wizard");
    entry.createPage = [](TfmSpider* w) -> QWidget* {
        auto* page = new TFormDoorWay(w);
        QPointer<TfmSpider> guarded(w);
        page->setGenerateEnabled = [guarded](bool on) {
            if (guarded)
                if (auto* panel = qobject_cast<TpnDoorway*>(guarded->panel()))
                    panel->setGenerateEnabled(on);
        };
        page->Show();
        return page;
    };
    entry.createPanel = [](TfmSpider* w) -> QWidget* {
        auto* panel = new TpnDoorway;
        QPointer<TfmSpider> guarded(w);
        QObject::connect(panel, &TpnDoorway::generateRequested, panel, [guarded] {
            if (guarded)
                if (TFormDoorWay* page = doorwayPage(guarded))
                    page->Generate();
        });
        QObject::connect(panel, &TpnDoorway::wizardRequested, panel, [guarded] {
            if (guarded)
                if (TFormDoorWay* page = doorwayPage(guarded))
                    page->runWizard();
        });
        return panel;
    };
    entry.step = [](TfmSpider* w, TfmSpider::Origin) {
        if (TFormDoorWay* page = doorwayPage(w))
            page->Show();
    };
    entry.wizard = [](TfmSpider* w) {
        if (TFormDoorWay* page = doorwayPage(w))
            page->runWizard();
    };
    return entry;
}

void RegisterGenerationTools(TfmSpider* window)
{
    auto* report = new TFrameReport(window);
    report->selectReport(0);
    window->addProjectTab(TfmSpider::ReportTab, report, QCoreApplication::translate("TfmSpider", "Report"),
                          QCoreApplication::translate("TfmSpider", "Report"));
    if (QTabWidget* tabs = window->projectTabs()) {
        // Showing the tab points the folder at the home's report folder.
        QObject::connect(tabs, &QTabWidget::currentChanged, report, [tabs, report](int index) {
            if (tabs->widget(index) == report)
                report->setDefaultFolder();
        });
    }
    TfmSpider::ProjectPart part;
    part.showOrder = 5;
    part.storeOrder = 5;
    part.show = [report] { report->ShowProject(); };
    part.store = [report] { report->StoreProject(); };
    window->registerProjectPart(part);
}
