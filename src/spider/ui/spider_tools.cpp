#include "app/data.h"
#include "app/ui/fm_spider.h"
#include "app/ui/frame_project_setting.h"
#include "app/ui/subsystem_tools.h"
#include "spider/ui/frame_site_audit.h"
#include "spider/ui/frame_spider_submiter.h"
#include <QCoreApplication>

void RegisterSpiderTools(TfmSpider* window)
{
    auto* page = new TFrameSpiderSubmiter(window);
    window->addProjectTab(TfmSpider::SpiderTab, page, QCoreApplication::translate("TfmSpider", "Spider"),
                          QCoreApplication::translate("TfmSpider", "Spider"),
                          QCoreApplication::translate("TfmSpider", "Spider wizard"), [page] { page->runWizard(); });
    auto* audit = new TFrameSiteAudit(window);
    window->addProjectTab(TfmSpider::AuditTab, audit, QCoreApplication::translate("TfmSpider", "Audit"),
                          QCoreApplication::translate("TfmSpider", "Site audit"));
    QObject::connect(page, &TFrameSpiderSubmiter::auditChanged, audit, &TFrameSiteAudit::reload);
    TfmSpider::ProjectPart part;
    part.showOrder = 10;
    part.storeOrder = 20;
    part.show = [page, audit] {
        page->showSettings();
        page->showFileTypes();
        audit->reload();
    };
    part.store = [page] {
        page->storeSettings();
        page->storeFileTypes();
    };
    window->registerProjectPart(part);
    if (TFrameProjectSetting* settings = window->projectSettings()) {
        // The main window has already switched to the "Spider" tab.
        QObject::connect(settings, &TFrameProjectSetting::nextRequested, page, [window, page, settings] {
            page->setStartUrl(settings->siteUrl());
            if (window->wizardsFlag() && CheckResources(5, true))
                page->runWizard();
        });
    }
}
