#include "app/data.h"
#include "app/ui/fm_spider.h"
#include "app/ui/frame_project_setting.h"
#include "app/ui/subsystem_tools.h"
#include "submission/ui/frame_submiter.h"
#include "submission/ui/pn_submit.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>

namespace {

TFrameSubmiter* submissionPage(TfmSpider* window)
{
    return qobject_cast<TFrameSubmiter*>(window->page(TfmSpider::Tool::Submission));
}

} // namespace

TfmSpider::ToolEntry SubmissionToolEntry()
{
    TfmSpider::ToolEntry entry;
    entry.tool = TfmSpider::Tool::Submission;
    entry.buttonCaption = QCoreApplication::translate("TfmSpider", "Submit");
    entry.picture = 2;
    entry.title = QCoreApplication::translate("TfmSpider", "Submit");
    entry.toolsMenuText = QCoreApplication::translate("TfmSpider", "Submit");
    entry.wizardsMenuText = QCoreApplication::translate("TfmSpider", "Submitter wizard");
    entry.createPage = [](TfmSpider* w) -> QWidget* {
        auto* page = new TFrameSubmiter(w->submitUrls(), w);
        page->ShowProject();
        QObject::connect(page, &TFrameSubmiter::junkAddressWanted, w, [w] {
            w->openProjectTab(TfmSpider::SettingsTab, TfmSpider::Origin::Program);
            if (TFrameProjectSetting* settings = w->projectSettings())
                if (auto* junk = settings->findChild<QLineEdit*>(QStringLiteral("editJunkEmail")))
                    junk->setFocus();
        });
        QObject::connect(page, &TFrameSubmiter::spiderWizardWanted, w, [w] {
            if (w->projectTab(TfmSpider::SpiderTab))
                w->openProjectTabWithWizard(TfmSpider::SpiderTab);
        });
        QObject::connect(page, &TFrameSubmiter::reportPageRequested, w,
                         [w] { w->openProjectTab(TfmSpider::ReportTab, TfmSpider::Origin::Program); });
        return page;
    };
    entry.createPanel = [](TfmSpider* w) -> QWidget* {
        auto* panel = new TpnSubmit;
        QPointer<TfmSpider> guarded(w);
        QObject::connect(panel, &TpnSubmit::submitRequested, panel, [guarded] {
            if (guarded)
                if (TFrameSubmiter* page = submissionPage(guarded))
                    page->ButtonSubmitClick(false);
        });
        QObject::connect(panel, &TpnSubmit::wizardRequested, panel, [guarded] {
            if (guarded)
                if (TFrameSubmiter* page = submissionPage(guarded))
                    page->runWizard();
        });
        return panel;
    };
    entry.step = [](TfmSpider* w, TfmSpider::Origin) {
        // The submission page now holds the current URLs.
        w->setUrlSourceIsSubmission(true);
        if (w->spiderUrls()->isEmpty())
            if (TFrameProjectSetting* settings = w->projectSettings())
                if (!settings->siteUrl().trimmed().isEmpty())
                    w->AddUrl(settings->siteUrl());
        if (TFrameSubmiter* page = submissionPage(w))
            page->ShowProject();
    };
    entry.wizard = [](TfmSpider* w) {
        if (TFrameSubmiter* page = submissionPage(w))
            page->runWizard();
    };
    return entry;
}

void RegisterSubmissionTools(TfmSpider* window)
{
    // The class and engine selection is stored before the project page.
    TfmSpider::ProjectPart part;
    part.showOrder = 30;
    part.storeOrder = -10;
    part.show = [window] {
        if (TFrameSubmiter* page = submissionPage(window))
            page->ShowProject();
    };
    part.store = [window] {
        if (TFrameSubmiter* page = submissionPage(window))
            page->StoreSelection();
    };
    window->registerProjectPart(part);
}
