#include "analysis/ui/frame_analiz_main.h"
#include "analysis/ui/frm_meta.h"
#include "analysis/ui/tool_panels.h"
#include "app/ui/fm_spider.h"
#include "app/ui/subsystem_tools.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

TAnalyzerPage* analyzerPage(TfmSpider* window)
{
    return qobject_cast<TAnalyzerPage*>(window->page(TfmSpider::Tool::Analyzer));
}

TfrmMeta* metaPage(TfmSpider* window)
{
    return qobject_cast<TfrmMeta*>(window->page(TfmSpider::Tool::MetaTag));
}

} // namespace

TfmSpider::ToolEntry AnalyzerToolEntry()
{
    TfmSpider::ToolEntry entry;
    entry.tool = TfmSpider::Tool::Analyzer;
    entry.buttonCaption = QCoreApplication::translate("TfmSpider", "Density\nAnalyzer");
    entry.picture = 6;
    entry.title = QCoreApplication::translate("TfmSpider", "Keyword density analysis");
    entry.subtitle = QCoreApplication::translate("TfmSpider", "- Compare your URL with your competitors!");
    entry.toolsMenuText = QCoreApplication::translate("TfmSpider", "Keyword density analyzer");
    entry.wizardsMenuText = QCoreApplication::translate("TfmSpider", "Keyword density analyzer wizard");
    entry.createPage = [](TfmSpider* w) -> QWidget* { return new TAnalyzerPage(w); };
    entry.createPanel = [](TfmSpider* w) -> QWidget* {
        auto* panel = new TpnAnalyzer;
        QPointer<TfmSpider> guarded(w);
        QObject::connect(panel, &TpnAnalyzer::analyzeRequested, panel, [guarded] {
            if (guarded)
                if (TAnalyzerPage* page = analyzerPage(guarded))
                    page->main()->Button1Click();
        });
        QObject::connect(panel, &TpnAnalyzer::wizardRequested, panel, [guarded] {
            if (guarded)
                if (TAnalyzerPage* page = analyzerPage(guarded))
                    page->runWizard();
        });
        return panel;
    };
    entry.wizard = [](TfmSpider* w) {
        if (TAnalyzerPage* page = analyzerPage(w))
            page->runWizard();
    };
    return entry;
}

TfmSpider::ToolEntry MetaTagToolEntry()
{
    TfmSpider::ToolEntry entry;
    entry.tool = TfmSpider::Tool::MetaTag;
    entry.buttonCaption = QCoreApplication::translate("TfmSpider", "Meta Tags");
    entry.picture = 10;
    entry.title = QCoreApplication::translate("TfmSpider", "Meta Tag Utility");
    entry.toolsMenuText = QCoreApplication::translate("TfmSpider", "Meta Tag Utility");
    entry.wizardsMenuText = QCoreApplication::translate("TfmSpider", "Meta tag utility wizard");
    entry.createPage = [](TfmSpider* w) -> QWidget* {
        auto* page = new TfrmMeta(w);
        page->showProject();
        return page;
    };
    entry.createPanel = [](TfmSpider* w) -> QWidget* {
        auto* panel = new TpnMetaTag;
        if (TfrmMeta* page = metaPage(w))
            page->setPanel(panel);
        return panel;
    };
    entry.step = [](TfmSpider* w, TfmSpider::Origin) {
        if (TfrmMeta* page = metaPage(w))
            if (auto* panel = qobject_cast<TpnMetaTag*>(w->panel()))
                page->setPanel(panel);
    };
    entry.wizard = [](TfmSpider* w) {
        if (TfrmMeta* page = metaPage(w))
            page->runWizard();
    };
    return entry;
}
