#include "analysis/ui/frame_analiz_main.h"

#include "analysis/page_fetch.h"
#include "analysis/ui/form_wait.h"
#include "analysis/ui/form_wizard_analizer.h"
#include "app/data.h"
#include "app/modal_flag.h"
#include "platform/file_dialogs.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextStream>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

const QString kUsingTopic = QStringLiteral("Keyword_density_analyzer_using.html");
const QColor kGridBackground(0x00, 0x00, 0x51);

// The role holding a cell's English text where the grid shows a translation:
// the saved report is written in English whatever the window's language.
constexpr int kReportTextRole = Qt::UserRole + 1;

// The red bar of a density cell: ceil(2 x density) pixels, 60 pixels in.
class DensityBarDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (index.column() != 2)
            return;
        // The report text keeps the "." the analyzer wrote; the cell shows the
        // user's decimal separator.
        QString text = index.data(kReportTextRole).toString();
        if (!text.endsWith(QLatin1String(" %")))
            return;
        text.chop(2);
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (!ok || d <= 0)
            return;
        const QRect r = option.rect;
        painter->fillRect(QRect(r.left() + 60, r.top() + 4, static_cast<int>(std::ceil(2 * d)), r.height() - 8),
                          Qt::red);
    }
};

QTableWidget* MakeGrid(const QString& name, std::initializer_list<int> widths, QWidget* parent)
{
    auto* grid = new QTableWidget(1, static_cast<int>(widths.size()), parent);
    grid->setObjectName(name);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setStyleSheet(QStringLiteral("QTableWidget { background: #000051; color: white; gridline-color: #20206a; }"));
    int c = 0;
    for (int w : widths)
        grid->setColumnWidth(c++, w);
    return grid;
}

void SetRow(QTableWidget* grid, int row, const QStringList& cells, bool bold, const QStringList& english = {})
{
    QFont font = grid->font();
    font.setBold(bold);
    for (int c = 0; c < cells.size() && c < grid->columnCount(); ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        item->setFont(font);
        item->setForeground(Qt::white);
        if (c < english.size())
            item->setData(kReportTextRole, english[c]);
        grid->setItem(row, c, item);
    }
}

// "12.50 %" as the analyzer writes it, shown with the user's decimal separator.
QString LocalDensity(const std::string& density)
{
    QString text = toQ(density);
    if (!text.endsWith(QLatin1String(" %")))
        return text;
    const QString number = text.chopped(2).trimmed();
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok)
        return text;
    const qsizetype dot = number.indexOf(QLatin1Char('.'));
    const int decimals = dot < 0 ? 0 : static_cast<int>(number.size() - dot - 1);
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals) + QStringLiteral(" %");
}

// The heading of a saved report.
QString ReportName(const QString& address)
{
    return QStringLiteral("Report for ") + address;
}

// The captions the analyzer gives its tables, shown translated in the grids.
const char* const kTableCaptions[] = {
    QT_TRANSLATE_NOOP("TfmResults", "Total Words: "),
    QT_TRANSLATE_NOOP("TfmResults", "2 Word Phrases: "),
    QT_TRANSLATE_NOOP("TfmResults", "3 Word Phrases: "),
};

QString CaptionText(const std::string& caption)
{
    for (const char* known : kTableCaptions)
        if (caption == known)
            return TfmResults::tr(known);
    return toQ(caption);
}

QCheckBox* Check(const QString& text, const QString& name, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setChecked(true);
    return box;
}

QRadioButton* Radio(const QString& text, const QString& name, QWidget* parent)
{
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(name);
    return r;
}

QString Padded(const QString& text, int width)
{
    return text.size() >= width ? text : text + QString(width - text.size(), QLatin1Char(' '));
}

} // namespace

// ---- TfmResults -------------------------------------------------------------

TfmResults::TfmResults(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fmResults1"));
    auto* layout = new QVBoxLayout(this);
    m_singleView = new QWidget(this);
    auto* single = new QVBoxLayout(m_singleView);
    single->setContentsMargins(0, 0, 0, 0);
    m_label1 = new QLabel(this);
    m_label1->setObjectName(QStringLiteral("lbFirst"));
    m_label2 = new QLabel(this);
    m_label2->setObjectName(QStringLiteral("lbSecond"));
    m_results = MakeGrid(QStringLiteral("sgResults"), {300, 50, 300, 90}, m_singleView);
    m_results->setItemDelegate(new DensityBarDelegate(m_results));
    single->addWidget(m_results);
    m_compareView = new QWidget(this);
    auto* compare = new QHBoxLayout(m_compareView);
    compare->setContentsMargins(0, 0, 0, 0);
    m_first = MakeGrid(QStringLiteral("sgFirstResult"), {200, 50, 80, 80}, m_compareView);
    m_second = MakeGrid(QStringLiteral("sgSecondResult"), {200, 50, 80, 80}, m_compareView);
    compare->addWidget(m_first);
    compare->addWidget(m_second);
    auto* labels = new QHBoxLayout;
    labels->addWidget(m_label1);
    labels->addWidget(m_label2);
    layout->addLayout(labels);
    layout->addWidget(m_singleView, 3);
    layout->addWidget(m_compareView, 3);
    m_entities = MakeGrid(QStringLiteral("sgEntities"), {700}, this);
    layout->addWidget(m_entities, 2);
    m_save = new QPushButton(tr("Save Results"), this);
    m_save->setObjectName(QStringLiteral("buttonSaveResults"));
    layout->addWidget(m_save, 0, Qt::AlignRight);
    connect(m_save, &QPushButton::clicked, this, &TfmResults::saveResults);
    m_compareView->hide();
    m_label2->hide();
    // The density column of a page takes what its half of the view leaves.
    for (QTableWidget* g : {m_first, m_second})
        g->horizontalHeader()->setStretchLastSection(true);
    m_entities->horizontalHeader()->setStretchLastSection(true);
    m_first->installEventFilter(this);
}

bool TfmResults::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_first && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        fitEntities();
    return QWidget::eventFilter(watched, event);
}

void TfmResults::fitEntities()
{
    // Two pages: the first page's entities line up under its grid, the second
    // page's take the rest. Widths follow the laid-out grids, never a guess
    // made before the tab was first shown.
    if (m_compare && m_entities->columnCount() > 1)
        m_entities->setColumnWidth(0, std::max(m_first->width(), 120));
}

QTableWidget* TfmResults::grid(int mode) const
{
    return mode == 1 ? m_results : mode == 2 ? m_first : m_second;
}

void TfmResults::reset()
{
    for (QTableWidget* g : {m_results, m_first, m_second}) {
        g->clearContents();
        g->setRowCount(1);
    }
    m_results->setColumnWidth(0, 300);
    m_results->setColumnWidth(1, 50);
    m_results->setColumnWidth(2, 300);
    for (QTableWidget* g : {m_first, m_second}) {
        g->setColumnWidth(0, 200);
        g->setColumnWidth(1, 50);
        g->setColumnWidth(2, 80);
    }
    m_entities->clear();
}

void TfmResults::showSingle(const QString& address)
{
    m_compare = false;
    m_singleView->show();
    m_compareView->hide();
    m_label1->setText(tr("Report for %1").arg(address));
    m_reports = {ReportName(address)};
    m_label2->clear();
    m_label2->hide();
}

void TfmResults::showCompare(const QString& first, const QString& second)
{
    m_compare = true;
    m_singleView->hide();
    m_compareView->show();
    m_label1->setText(tr("Report for %1").arg(first));
    m_label2->setText(tr("Report for %1").arg(second));
    m_reports = {ReportName(first), ReportName(second)};
    m_label2->show();
}

void TfmResults::addTable(QTableWidget* grid, const TDensityTable& table)
{
    // The table starts at the grid's last (spare) row.
    int row = grid->rowCount() - 1;
    grid->setRowCount(row + 2 + static_cast<int>(table.rows.size()) + 1);
    SetRow(grid, row++,
           {tr("%1%2 Occurrences : %3")
                .arg(CaptionText(table.caption), QString::number(table.shown), QString::number(table.total))},
           true, {toQ(table.captionRow())});
    // Density is the share among the rows shown; Page share the share of all
    // the page's words, the figure to set beside other pages. Both show the
    // user's decimal separator; the saved report keeps the analyzer's ".".
    SetRow(grid, row++, {tr("Word"), tr("Count"), tr("Density"), tr("Page share")}, true,
           {QStringLiteral("Word"), QStringLiteral("Count"), QStringLiteral("Density"), QStringLiteral("Page share")});
    for (const TDensityRow& r : table.rows) {
        const QString word = toQ(r.text), count = QString::number(r.count);
        SetRow(grid, row++, {word, count, LocalDensity(r.density), LocalDensity(r.pageShare)}, false,
               {word, count, toQ(r.density), toQ(r.pageShare)});
    }
    grid->setRowCount(row + 1);
}

void TfmResults::fill(int mode, const TPageAnalysis& result)
{
    const int column = mode == 3 ? 1 : 0;
    if (mode == 3) {
        m_entities->setColumnCount(2);
        fitEntities();
    } else {
        m_entities->clear();
        m_entities->setColumnCount(1);
        m_entities->setRowCount(7);
    }
    const QStringList rows = {tr("Filtered Page Entities"), tr("Title"),          toQ(result.title),
                              tr("MetaKeywords"),           toQ(result.keywords), tr("MetaDescription"),
                              toQ(result.description)};
    for (int r = 0; r < rows.size(); ++r) {
        auto* item = new QTableWidgetItem(rows[r]);
        item->setForeground(Qt::white);
        QFont f = m_entities->font();
        f.setBold(r % 2 == 1 || r == 0);
        item->setFont(f);
        m_entities->setItem(r, column, item);
    }
    for (const TDensityTable& t : result.tables)
        addTable(grid(mode), t);
}

void TfmResults::dropSpareRows()
{
    for (QTableWidget* g : {m_results, m_first, m_second})
        if (g->rowCount() > 1)
            g->setRowCount(g->rowCount() - 1);
    fitEntities();
}

QStringList TfmResults::ExportLines(const QString& label, const QTableWidget* grid, const QTableWidget* entities,
                                    int column)
{
    QStringList lines{label, QString()};
    const auto cell = [](const QTableWidget* g, int r, int c) {
        const QTableWidgetItem* item = g->item(r, c);
        if (!item)
            return QString();
        const QVariant english = item->data(kReportTextRole);
        return english.isValid() ? english.toString() : item->text();
    };
    for (int r = 0; r < grid->rowCount(); ++r)
        lines << Padded(cell(grid, r, 0), 15) + Padded(cell(grid, r, 1), 7) +
                     (cell(grid, r, 3).isEmpty() ? cell(grid, r, 2) : Padded(cell(grid, r, 2), 10) + cell(grid, r, 3));
    lines << QString() << QString() << QStringLiteral("Filtered Page Entities") << QString();
    const char* names[] = {"Title", "MetaKeywords", "MetaDescription"};
    for (int k = 0; k < 3; ++k)
        lines << QLatin1String(names[k]) + QStringLiteral(":") << cell(entities, 2 + 2 * k, column) << QString();
    return lines;
}

void TfmResults::saveResults()
{
    // The single view exports its own grid, the two-page view one file per page.
    const int pages = m_compare ? 2 : 1;
    for (int page = 0; page < pages; ++page) {
        // The file (its name included) is written in English; the dialog speaks the window's language.
        const QString labelText = m_reports.value(page);
        const QString caption =
            (page == 0 ? tr("[First page] - %1") : tr("[Second page] - %1")).arg(label(page)->text());
        QString suggested = labelText + QStringLiteral(".txt");
        suggested.replace(QLatin1Char('/'), QLatin1Char('_'));
        const QString path =
            FileDialogs::saveFile(this, caption, suggested, tr("Text Files (*.txt)"), QStringLiteral("txt"));
        if (path.isEmpty())
            continue;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            Prompt::message(tr("Cannot write %1.").arg(path), Prompt::Kind::Error);
            continue;
        }
        const QTableWidget* g = m_compare ? (page == 0 ? m_first : m_second) : m_results;
        for (const QString& line : ExportLines(labelText, g, m_entities, page))
            file.write(fromQ(line).append("\r\n").c_str());
    }
}

// ---- TfmAnalizMain ----------------------------------------------------------

TfmAnalizMain::TfmAnalizMain(TfmResults* results, QWidget* parent) : QWidget(parent), m_results(results)
{
    setObjectName(QStringLiteral("fmAnalizMain1"));
    auto* layout = new QVBoxLayout(this);

    auto* pages = new QGroupBox(tr("Pages"), this);
    pages->setObjectName(QStringLiteral("gbPages"));
    auto* pagesLayout = new QFormLayout(pages);
    m_analyze = new QLineEdit(pages);
    m_analyze->setObjectName(QStringLiteral("edAnalyzeURL"));
    m_analyzeUrl = Radio(tr("URL"), QStringLiteral("rbURLAnalyze"), pages);
    m_analyzeLocal = Radio(tr("Local"), QStringLiteral("rbLocalAnalyze"), pages);
    m_analyzeLocal->setChecked(true);
    auto* row1 = new QHBoxLayout;
    row1->addWidget(m_analyze, 1);
    row1->addWidget(m_analyzeUrl);
    row1->addWidget(m_analyzeLocal);
    pagesLayout->addRow(tr("Analyze:"), row1);
    m_compare = new QLineEdit(pages);
    m_compare->setObjectName(QStringLiteral("edCompare"));
    m_compareUrl = Radio(tr("URL"), QStringLiteral("rbURLOpt"), pages);
    m_compareLocal = Radio(tr("Local"), QStringLiteral("rbLocalOpt"), pages);
    m_compareLocal->setChecked(true);
    auto* g1 = new QButtonGroup(this);
    g1->addButton(m_analyzeUrl);
    g1->addButton(m_analyzeLocal);
    auto* g2 = new QButtonGroup(this);
    g2->addButton(m_compareUrl);
    g2->addButton(m_compareLocal);
    auto* row2 = new QHBoxLayout;
    row2->addWidget(m_compare, 1);
    row2->addWidget(m_compareUrl);
    row2->addWidget(m_compareLocal);
    pagesLayout->addRow(tr("Compare with:"), row2);
    layout->addWidget(pages);

    auto* parts = new QGroupBox(tr("Analyze"), this);
    parts->setObjectName(QStringLiteral("gbAnalyze"));
    auto* partsLayout = new QGridLayout(parts);
    m_wordCount = new QComboBox(parts);
    m_wordCount->setObjectName(QStringLiteral("cbWordCount"));
    for (int n : {5, 10, 15, 20, 25, 30, 50, 100})
        m_wordCount->addItem(QString::number(n));
    m_wordCount->setEditable(true);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(tr("Show top "), parts));
    top->addWidget(m_wordCount);
    top->addWidget(new QLabel(tr("keywords "), parts));
    top->addStretch();
    partsLayout->addLayout(top, 0, 0, 1, 2);
    m_title = Check(tr("Page title"), QStringLiteral("cbPageTitle"), parts);
    m_metaKey = Check(tr("Meta keywords"), QStringLiteral("cbMetaKey"), parts);
    m_metaDes = Check(tr("Meta description"), QStringLiteral("cbMetaDes"), parts);
    m_body = Check(tr("Body"), QStringLiteral("cbBody"), parts);
    partsLayout->addWidget(m_title, 1, 0);
    partsLayout->addWidget(m_metaKey, 1, 1);
    partsLayout->addWidget(m_metaDes, 2, 0);
    partsLayout->addWidget(m_body, 2, 1);
    layout->addWidget(parts);

    auto* filters = new QGroupBox(tr("Filters"), this);
    filters->setObjectName(QStringLiteral("gbFilters"));
    auto* f = new QVBoxLayout(filters);
    m_occur = Check(tr("Count only words that occur more than once"), QStringLiteral("cbOccurWord"), filters);
    m_single = Check(tr("Analyze only single word phrases"), QStringLiteral("cbSingleWorld"), filters);
    m_hyphen = Check(tr("Allow the hyphen (-) character to join words"), QStringLiteral("cbHyphen"), filters);
    m_underscore =
        Check(tr("Allow the underscore (_) character to join words"), QStringLiteral("cbUnderscore"), filters);
    m_slash = Check(tr("Allow the slash (/) character to join words"), QStringLiteral("cbSplash"), filters);
    m_numeric = Check(tr("Ignore numeric words"), QStringLiteral("cbIgnoreNumeric"), filters);
    m_embedded = Check(tr("Ignore words with embedded numbers"), QStringLiteral("cbEmbedded"), filters);
    m_stopWords = Check(tr("Use our default stop word list"), QStringLiteral("cbStopWords"), filters);
    for (QCheckBox* b : {m_occur, m_single, m_hyphen, m_underscore, m_slash, m_numeric, m_embedded, m_stopWords})
        f->addWidget(b);
    auto* lengthRow = new QHBoxLayout;
    m_length = new QLineEdit(QStringLiteral("2"), filters);
    m_length->setObjectName(QStringLiteral("edLength"));
    m_length->setMaximumWidth(40);
    lengthRow->addWidget(new QLabel(tr("Ignore words of "), filters));
    lengthRow->addWidget(m_length);
    lengthRow->addWidget(new QLabel(tr("characters in length or less."), filters));
    lengthRow->addStretch();
    f->addLayout(lengthRow);
    layout->addWidget(filters);

    auto* listed = new QGroupBox(tr("Listed words"), this);
    listed->setObjectName(QStringLiteral("gbListedWords"));
    auto* l = new QHBoxLayout(listed);
    m_listed = new QPlainTextEdit(listed);
    m_listed->setObjectName(QStringLiteral("meStopWords"));
    m_listed->setMaximumHeight(70);
    l->addWidget(m_listed, 1);
    auto* modes = new QVBoxLayout;
    m_ignore = Radio(tr("Ignore listed words"), QStringLiteral("rbIgnore"), listed);
    m_include = Radio(tr("Include only listed words"), QStringLiteral("rbInclude"), listed);
    m_none = Radio(tr("None"), QStringLiteral("rbNone"), listed);
    m_none->setChecked(true);
    for (QRadioButton* r : {m_ignore, m_include, m_none})
        modes->addWidget(r);
    l->addLayout(modes);
    layout->addWidget(listed);
    layout->addStretch();
}

QString TfmAnalizMain::stopWordsPath()
{
    return Paths::home() + QStringLiteral("stopwords.conf");
}

TAnalyzerSettings TfmAnalizMain::settings() const
{
    TAnalyzerSettings s;
    s.pageTitle = m_title->isChecked();
    s.metaKeywords = m_metaKey->isChecked();
    s.metaDescription = m_metaDes->isChecked();
    s.body = m_body->isChecked();
    s.onlyRepeated = m_occur->isChecked();
    s.singleWordOnly = m_single->isChecked();
    s.hyphen = m_hyphen->isChecked();
    s.underscore = m_underscore->isChecked();
    s.slash = m_slash->isChecked();
    s.ignoreNumeric = m_numeric->isChecked();
    s.ignoreEmbedded = m_embedded->isChecked();
    s.stopWords = m_stopWords->isChecked();
    s.length = m_length->text().trimmed().toInt();
    s.top = std::max(0, m_wordCount->currentText().trimmed().toInt());
    s.listedWords = fromQ(m_listed->toPlainText());
    s.listMode = m_ignore->isChecked()    ? TAnalyzerSettings::ListMode::Ignore
                 : m_include->isChecked() ? TAnalyzerSettings::ListMode::Include
                                          : TAnalyzerSettings::ListMode::None;
    return s;
}

void TfmAnalizMain::setSettings(const TAnalyzerSettings& s)
{
    m_title->setChecked(s.pageTitle);
    m_metaKey->setChecked(s.metaKeywords);
    m_metaDes->setChecked(s.metaDescription);
    m_body->setChecked(s.body);
    m_occur->setChecked(s.onlyRepeated);
    m_single->setChecked(s.singleWordOnly);
    m_hyphen->setChecked(s.hyphen);
    m_underscore->setChecked(s.underscore);
    m_slash->setChecked(s.slash);
    m_numeric->setChecked(s.ignoreNumeric);
    m_embedded->setChecked(s.ignoreEmbedded);
    m_stopWords->setChecked(s.stopWords);
    m_length->setText(QString::number(s.length));
    m_wordCount->setCurrentText(QString::number(s.top));
    m_listed->setPlainText(toQ(s.listedWords));
    (s.listMode == TAnalyzerSettings::ListMode::Ignore    ? m_ignore
     : s.listMode == TAnalyzerSettings::ListMode::Include ? m_include
                                                          : m_none)
        ->setChecked(true);
}

QString TfmAnalizMain::analyzedAddress() const { return m_analyze->text(); }
bool TfmAnalizMain::analyzedIsUrl() const { return m_analyzeUrl->isChecked(); }
QString TfmAnalizMain::compareAddress() const { return m_compare->text(); }
bool TfmAnalizMain::compareIsUrl() const { return m_compareUrl->isChecked(); }

void TfmAnalizMain::setAnalyzed(const QString& address, bool url)
{
    m_analyze->setText(address);
    (url ? m_analyzeUrl : m_analyzeLocal)->setChecked(true);
}

void TfmAnalizMain::setCompare(const QString& address, bool url)
{
    m_compare->setText(address);
    (url ? m_compareUrl : m_compareLocal)->setChecked(true);
}

void TfmAnalizMain::Button1Click()
{
    if (m_analyze->text().trimmed().isEmpty()) {
        MessageWithHelp(tr("Please enter path to analyzed file."), Prompt::Kind::Warning, Prompt::Ok, kUsingTopic);
        return;
    }
    bool completed = false;
    TFormWait wait(
        tr("Analyzer is working.\r\nPlease wait."), [this, &completed](TFormWait* w) { completed = run(w); }, this);
    wait.exec();
    if (completed && !wait.cancelled())
        emit resultsReady();
}

bool TfmAnalizMain::loadPage(const QString& address, bool url, const QString& failure, TFormWait* wait,
                             std::string* page)
{
    if (url) {
        TPageFetch fetch;
        QObject::connect(wait, &QDialog::rejected, &fetch, &TPageFetch::abort);
        const TPageFetch::Result r = fetch.fetch(fromQ(address.trimmed()));
        if (!TPageFetch::readPage(r)) {
            if (!r.aborted)
                MessageWithHelp(tr("Incorrect URL."), Prompt::Kind::Error, Prompt::Ok, kUsingTopic);
            wait->cancel();
            return false;
        }
        *page = r.body;
        return true;
    }
    if (!ReadLocalPage(fromQ(address.trimmed()), page)) {
        MessageWithHelp(failure, Prompt::Kind::Error, Prompt::Ok, kUsingTopic);
        wait->cancel();
        return false;
    }
    return true;
}

bool TfmAnalizMain::run(TFormWait* wait)
{
    m_results->reset();
    std::string first, second;
    if (!loadPage(m_analyze->text(), analyzedIsUrl(), tr("Incorrect path for analyzed file."), wait, &first))
        return false;
    const bool compare = !m_compare->text().trimmed().isEmpty();
    if (compare && !loadPage(m_compare->text(), compareIsUrl(), tr("Incorrect path for compared file."), wait, &second))
        return false;

    const TAnalyzerSettings s = settings();
    std::optional<std::vector<std::string>> stopWords;
    if (s.stopWords) {
        stopWords = TAnalyzer::LoadStopWords(fromQ(stopWordsPath()));
        // Without the list the run goes on with every word counted.
        if (!stopWords)
            Prompt::message(
                tr("The stop word list %1 could not be read; stop words are counted too.").arg(stopWordsPath()),
                Prompt::Kind::Warning);
    }
    const TAnalyzer analyzer(s, stopWords);
    const auto cancelled = [wait] { return wait->poll(); };
    // A page the patterns could not read gives no tables worth showing.
    const auto failed = [wait](const TPageAnalysis& a, const QString& address) {
        if (a.error.empty())
            return false;
        MessageWithHelp(tr("Cannot analyse %1: %2").arg(address, QString::fromStdString(a.error)), Prompt::Kind::Error,
                        Prompt::Ok, kUsingTopic);
        wait->cancel();
        return true;
    };
    if (compare) {
        m_results->showCompare(m_analyze->text(), m_compare->text());
        const TPageAnalysis a = analyzer.analyze(first, cancelled);
        if (failed(a, m_analyze->text()))
            return false;
        m_results->fill(2, a);
        if (a.cancelled)
            return false;
        const TPageAnalysis b = analyzer.analyze(second, cancelled);
        if (failed(b, m_compare->text()))
            return false;
        m_results->fill(3, b);
        if (b.cancelled)
            return false;
    } else {
        m_results->showSingle(m_analyze->text());
        const TPageAnalysis a = analyzer.analyze(first, cancelled);
        if (failed(a, m_analyze->text()))
            return false;
        m_results->fill(1, a);
        if (a.cancelled)
            return false;
    }
    m_results->dropSpareRows();
    return true;
}

// ---- TAnalyzerPage ----------------------------------------------------------

TAnalyzerPage::TAnalyzerPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AnalyzerPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabWidget(this);
    m_results = new TfmResults(m_tabs);
    m_main = new TfmAnalizMain(m_results, m_tabs);
    m_tabs->addTab(m_main, tr("Density Analyzer"));
    m_tabs->addTab(m_results, tr("Results"));
    layout->addWidget(m_tabs);
    connect(m_main, &TfmAnalizMain::resultsReady, this, [this] { m_tabs->setCurrentWidget(m_results); });
}

void TAnalyzerPage::runWizard()
{
    ModalFlag::Guard modal;
    TfmWizardAnalizer wizard(m_main, this);
    if (wizard.exec() == QDialog::Accepted)
        m_main->Button1Click();
}
