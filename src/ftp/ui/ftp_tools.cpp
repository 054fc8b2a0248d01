#include "app/data.h"
#include "app/ui/fm_spider.h"
#include "app/ui/start_up.h"
#include "app/ui/subsystem_tools.h"
#include "ftp/ui/frm_ftp_client.h"
#include "ftp/ui/frm_udater.h"
#include "ftp/ui/pn_ftp_uploader.h"
#include "ftp/ui/pn_updater.h"
#include "ftp/updater.h"
#include "platform/network_state.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProgressBar>

namespace {

template <typename Page> Page* toolPage(TfmSpider* window, TfmSpider::Tool tool)
{
    return window ? qobject_cast<Page*>(window->page(tool)) : nullptr;
}

} // namespace

TfmSpider::ToolEntry FtpToolEntry()
{
    TfmSpider::ToolEntry entry;
    entry.tool = TfmSpider::Tool::Ftp;
    entry.buttonCaption = QCoreApplication::translate("TfmSpider", "FTP\nUploader");
    entry.picture = 14;
    entry.title = QCoreApplication::translate("TfmSpider", "FTP Uploader");
    entry.toolsMenuText = QCoreApplication::translate("TfmSpider", "FTP upload");
    entry.createPage = [](TfmSpider*) -> QWidget* { return new TfrmFTPClient; };
    entry.createPanel = [](TfmSpider* w) -> QWidget* {
        auto* panel = new TpnFTPUploader;
        QPointer<TfmSpider> guarded(w);
        QObject::connect(panel, &TpnFTPUploader::populateRequested, panel, [guarded] {
            if (auto* page = toolPage<TfrmFTPClient>(guarded, TfmSpider::Tool::Ftp))
                page->populateFromProjects();
        });
        QObject::connect(panel, &TpnFTPUploader::wizardRequested, panel, [guarded] {
            if (auto* page = toolPage<TfrmFTPClient>(guarded, TfmSpider::Tool::Ftp))
                page->runWizard();
        });
        return panel;
    };
    entry.step = [](TfmSpider* w, TfmSpider::Origin) {
        w->setStatusTexts(QCoreApplication::translate("TfmSpider", "No active connection"), QString());
        if (auto* page = toolPage<TfrmFTPClient>(w, TfmSpider::Tool::Ftp))
            page->pageShown();
    };
    entry.wizard = [](TfmSpider* w) {
        if (auto* page = toolPage<TfrmFTPClient>(w, TfmSpider::Tool::Ftp))
            page->runWizard();
    };
    return entry;
}

TfmSpider::ToolEntry UpdaterToolEntry()
{
    TfmSpider::ToolEntry entry;
    entry.tool = TfmSpider::Tool::Updater;
    entry.buttonCaption = QCoreApplication::translate("TfmSpider", "Updater");
    entry.picture = 18;
    entry.title = QCoreApplication::translate("TfmSpider", "Updater");
    entry.subtitle =
        QStringLiteral("- This utility will check with our server and allow you to update the submission database.");
    entry.toolsMenuText = QCoreApplication::translate("TfmSpider", "Updater");
    entry.availableDuringUpdate = true;
    entry.createPage = [](TfmSpider*) -> QWidget* { return new TfrmUdater; };
    entry.createPanel = [](TfmSpider* w) -> QWidget* {
        auto* panel = new TpnUpdater;
        QPointer<TfmSpider> guarded(w);
        auto page = [guarded] { return toolPage<TfrmUdater>(guarded, TfmSpider::Tool::Updater); };
        QObject::connect(panel, &TpnUpdater::updateRequested, panel, [page] {
            if (TfrmUdater* p = page())
                p->Update();
        });
        QObject::connect(panel, &TpnUpdater::terminateRequested, panel, [page] {
            if (TfrmUdater* p = page())
                p->Terminate();
        });
        QObject::connect(panel, &TpnUpdater::schedulerRequested, panel, [page] {
            if (TfrmUdater* p = page())
                p->DownloadScheduler();
        });
        QObject::connect(panel, &TpnUpdater::programRequested, panel, [page] {
            if (TfrmUdater* p = page())
                p->DownloadProgram();
        });
        return panel;
    };
    entry.step = [](TfmSpider* w, TfmSpider::Origin) {
        auto* page = toolPage<TfrmUdater>(w, TfmSpider::Tool::Updater);
        // The status bar tells the same network state as the page's indicator.
        w->setStatusTexts(TfrmUdater::connectionStatus(page ? page->refreshOnline() : NetworkState::online()),
                          QString());
        if (page && !page->busy())
            page->prgUpdate->setValue(0);
    };
    return entry;
}

void RegisterFtpTools(TfmSpider* window)
{
    // Only a program update signed by the update key may replace the program.
    StartUp::updateVerifier = [](const QString& file) { return TUpdater::verifyProgramUpdate(file); };
    TfmSpider::ProjectPart part;
    part.showOrder = 60;
    part.storeOrder = 60;
    part.show = [window] {
        if (auto* page = toolPage<TfrmFTPClient>(window, TfmSpider::Tool::Ftp))
            page->pageShown();
    };
    window->registerProjectPart(part);
}
