#include "app/data.h"
#include "app/ui/fm_spider.h"
#include "app/ui/frame_project_setting.h"
#include "app/ui/linkage_page.h"
#include "app/ui/subsystem_tools.h"
#include "platform/text.h"
#include "app/accounts.h"
#include "app/ui/frm_system.h"
#include "platform/prompt.h"
#include "ranking/ui/accounts_page.h"
#include "ranking/ui/form_linkage_api.h"
#include "ranking/ui/form_linkage_st.h"
#include "ranking/ui/frame_rank.h"
#include "ranking/ui/pn_ranking.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

TFrameRank* rankingPage(TfmSpider* window)
{
    return qobject_cast<TFrameRank*>(window->page(TfmSpider::Tool::Ranking));
}

void analyzeLinkage(LinkagePage* page)
{
    if (page->source() == QLatin1String("bing-api")) {
        if (!accountSecret(QStringLiteral("bing"))) {
            Prompt::message(QCoreApplication::translate("LinkagePage",
                                                        "No Bing Webmaster Tools API key: add it under System options, "
                                                        "Accounts (Sign in)."),
                            Prompt::Kind::Warning);
            return;
        }
        TFormLinkageApi results(page->siteAddress().trimmed(), page->window());
        results.exec();
        return;
    }
    std::vector<TLinkageEngine> engines;
    for (const LinkagePage::Engine& e : page->checkedEngines())
        engines.push_back({fromQ(e.name), fromQ(e.url), fromQ(e.before), fromQ(e.after), fromQ(e.initial)});
    // The site field is used as typed, even empty.
    TFormLinkageSt results(engines, page->siteAddress(), page->window());
    results.exec();
}

} // namespace

TfmSpider::ToolEntry RankingToolEntry()
{
    TfmSpider::ToolEntry entry;
    entry.tool = TfmSpider::Tool::Ranking;
    entry.buttonCaption = QCoreApplication::translate("TfmSpider", "Ranking");
    entry.picture = 12;
    entry.title = QCoreApplication::translate("TfmSpider", "Ranking");
    entry.subtitle =
        QCoreApplication::translate("TfmSpider", "- This utility will tell you if you rank within top 200 positions!");
    entry.toolsMenuText = QCoreApplication::translate("TfmSpider", "Ranking");
    entry.wizardsMenuText = QCoreApplication::translate("TfmSpider", "Ranking wizard");
    entry.createPage = [](TfmSpider* w) -> QWidget* {
        auto* page = new TFrameRank(w);
        QPointer<TfmSpider> guarded(w);
        page->projectKeywords = [guarded] {
            TFrameProjectSetting* settings = guarded ? guarded->projectSettings() : nullptr;
            return settings ? settings->keywords() : QStringList();
        };
        page->ShowProject();
        return page;
    };
    entry.createPanel = [](TfmSpider* w) -> QWidget* {
        auto* panel = new TpnRanking;
        QPointer<TfmSpider> guarded(w);
        QObject::connect(panel, &TpnRanking::wizardRequested, panel, [guarded] {
            if (guarded)
                if (TFrameRank* page = rankingPage(guarded))
                    page->runWizard();
        });
        return panel;
    };
    entry.step = [](TfmSpider* w, TfmSpider::Origin origin) {
        if (TFrameRank* page = rankingPage(w))
            page->pageOpened(origin == TfmSpider::Origin::ToolsMenu);
    };
    entry.wizard = [](TfmSpider* w) {
        if (TFrameRank* page = rankingPage(w))
            page->runWizard();
    };
    return entry;
}

void RegisterRankingTools(TfmSpider* window)
{
    TfmSpider::ProjectPart part;
    part.showOrder = 40;
    part.storeOrder = 40;
    part.show = [window] {
        if (TFrameRank* page = rankingPage(window))
            page->ShowProject();
    };
    part.store = [window] {
        if (TFrameRank* page = rankingPage(window))
            page->StoreProject();
    };
    window->registerProjectPart(part);
    LinkagePage::analyzeHandler = analyzeLinkage;
    TfrmSystem::addPage({QCoreApplication::translate("TfrmSystem", "Accounts"), [] { return new AccountsPage; }});
}
