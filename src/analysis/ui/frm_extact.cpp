/*
 * Reads a web page or a local HTML file and fills editable title, description and keyword fields
 * from what ExtractSettings finds in it. Extract switches the window to an extracting look:
 * Terminate replaces Extract, and a timer animates the progress label. It then reads the page
 * through TPageFetch or ReadLocalPage, parses it and restores the normal look. The show and close
 * paths set and clear a shared modal flag, and m_modal records whether this window currently holds
 * it. Ok is disabled on each show and is enabled only once extract has read a page.
 */
#include "analysis/ui/frm_extact.h"

#include "analysis/extract_settings.h"
#include "analysis/page_fetch.h"
#include "app/data.h"
#include "app/modal_flag.h"
#include "platform/file_dialogs.h"
#include "platform/prompt.h"
#include "platform/text.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

// Period of the progress animation; each timeout adds one more dot to the label.
int TfrmExtact::timerIntervalMs = 250;

TfrmExtact::TfrmExtact(QWidget* parent) : QDialog(parent), m_fetch(new TPageFetch(this))
{
    setObjectName(QStringLiteral("frmExtact"));
    setWindowTitle(tr("Extract Settings"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    auto* from = new QHBoxLayout;
    from->addWidget(new QLabel(tr("Extract from:"), this));
    m_urlChoice = new QRadioButton(tr("URL"), this);
    m_urlChoice->setObjectName(QStringLiteral("rbURLAnalyze"));
    m_urlChoice->setChecked(true);
    m_localChoice = new QRadioButton(tr("Local File"), this);
    m_localChoice->setObjectName(QStringLiteral("rbLocalAnalyze"));
    auto* group = new QButtonGroup(this);
    group->addButton(m_urlChoice);
    group->addButton(m_localChoice);
    from->addWidget(m_urlChoice);
    from->addWidget(m_localChoice);
    from->addStretch();
    layout->addLayout(from);
    auto* urlRow = new QHBoxLayout;
    m_url = new QLineEdit(this);
    m_url->setObjectName(QStringLiteral("eURL"));
    m_browse = new QPushButton(QStringLiteral("..."), this);
    m_browse->setObjectName(QStringLiteral("btBowseURL"));
    m_browse->setToolTip(tr("Browse files list"));
    m_browse->setEnabled(false);
    m_extract = new QPushButton(tr("Extract"), this);
    m_extract->setObjectName(QStringLiteral("fcShapeBtn2"));
    m_extract->setToolTip(tr("Extract Settings"));
    m_terminate = new QPushButton(tr("Terminate"), this);
    m_terminate->setObjectName(QStringLiteral("btTerminate"));
    m_terminate->setToolTip(tr("Terminate process"));
    m_terminate->hide();
    urlRow->addWidget(new QLabel(tr("Site URL"), this));
    urlRow->addWidget(m_url, 1);
    urlRow->addWidget(m_browse);
    urlRow->addWidget(m_extract);
    urlRow->addWidget(m_terminate);
    layout->addLayout(urlRow);
    m_progressLabel = new QLabel(this);
    m_progressLabel->setObjectName(QStringLiteral("Label2"));
    m_progressLabel->hide();
    layout->addWidget(m_progressLabel);
    auto* form = new QFormLayout;
    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("eTitle"));
    m_description = new QPlainTextEdit(this);
    m_description->setObjectName(QStringLiteral("mDescription"));
    m_description->setMaximumHeight(80);
    m_keywords = new QListWidget(this);
    m_keywords->setObjectName(QStringLiteral("lbKeyWords"));
    form->addRow(tr("Website title"), m_title);
    form->addRow(tr("Description"), m_description);
    form->addRow(tr("Keywords"), m_keywords);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    m_ok = new QPushButton(tr("Ok"), this);
    m_ok->setObjectName(QStringLiteral("btOk"));
    m_ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btCancel"));
    auto* help = new QPushButton(tr("Help"), this);
    help->setObjectName(QStringLiteral("fcShapeBtn1"));
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    layout->addLayout(buttons);
    m_timer = new QTimer(this);

    // Browse only makes sense for a local file, so it follows the radio buttons: with URL checked
    // at start it begins disabled.
    connect(m_urlChoice, &QRadioButton::toggled, this, [this](bool on) { m_browse->setEnabled(!on); });
    connect(m_browse, &QPushButton::clicked, this, [this] {
        const QString path = FileDialogs::openFile(this, tr("Open"), QString(), tr("HTML (*.html *.htm);;All (*)"));
        if (!path.isEmpty())
            m_url->setText(path);
    });
    connect(m_extract, &QPushButton::clicked, this, &TfrmExtact::extract);
    connect(m_terminate, &QPushButton::clicked, this, &TfrmExtact::terminate);
    connect(m_timer, &QTimer::timeout, this, &TfrmExtact::tick);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [] { ShowHelp(QStringLiteral("ExtractSettings.html")); });
    resize(460, 420);
}

// Covers a window destroyed while still shown, where done never ran to release the modal flag.
TfrmExtact::~TfrmExtact()
{
    if (m_modal)
        ModalFlag::clear();
}

void TfrmExtact::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each new showing starts with Ok disabled, so the dialog cannot be accepted before a page has
    // been read.
    m_ok->setEnabled(false);
    if (!m_modal) {
        ModalFlag::set();
        m_modal = true;
    }
}

void TfrmExtact::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
}

// Every accept or reject passes through here, so this is the one place that stops a pending
// request and releases the modal flag. Resetting m_modal stops the destructor from clearing the
// flag a second time.
void TfrmExtact::done(int result)
{
    // Closing while a page is on its way ends the request first.
    if (m_fetch->running())
        m_fetch->abort();
    if (m_modal) {
        ModalFlag::clear();
        m_modal = false;
    }
    QDialog::done(result);
}

bool TfrmExtact::extracting() const
{
    // The first test covers a shown window. The second holds while the dialog itself is hidden but
    // Terminate was not explicitly hidden, since isVisible is false for any child of a hidden
    // window.
    return m_terminate->isVisible() || (!m_terminate->isHidden() && m_terminate->isEnabled());
}

void TfrmExtact::setLocal(bool local)
{
    (local ? m_localChoice : m_urlChoice)->setChecked(true);
}

void TfrmExtact::tick()
{
    // m_counter runs 0 to 4 and wraps, so the label cycles from "Extracting" with no dots up to
    // four dots, then starts again with none.
    m_progressLabel->setText(tr("Extracting") + QString(m_counter, QLatin1Char('.')));
    m_counter = (m_counter + 1) % 5;
}

void TfrmExtact::idle()
{
    m_terminate->hide();
    m_extract->show();
    m_progressLabel->hide();
    m_timer->stop();
}

// Aborts whatever fetch may be in progress and restores the idle look; Ok keeps the disabled state
// extract gave it.
void TfrmExtact::terminate()
{
    m_fetch->abort();
    idle();
}

void TfrmExtact::extract()
{
    if (m_url->text().isEmpty()) {
        Prompt::message(tr("Enter Site URL."), Prompt::Kind::Warning, Prompt::Ok);
        return;
    }
    // The counter restarts at zero and tick runs once at once, so the label shows text before the
    // first timer interval has passed.
    m_counter = 0;
    m_extract->hide();
    m_terminate->show();
    m_ok->setEnabled(false);
    m_progressLabel->show();
    tick();
    m_timer->start(timerIntervalMs);

    std::string page;
    if (m_urlChoice->isChecked()) {
        const TPageFetch::Result r =
            m_fetch->fetch(fromQ(m_url->text()), {{"User-Agent", "Mozilla/3.0 (compatible)"},
                                                  {"Accept", "image/gif, image/x-xbitmap, image/jpeg, "
                                                             "image/pjpeg, */*"}});
        // A 404 page's title is no project title: an error status is a failed read.
        if (!TPageFetch::readPage(r)) {
            // A failed URL read goes back to idle with Ok still disabled and no message from this
            // method.
            terminate();
            return;
        }
        page = r.body;
    } else if (!ReadLocalPage(fromQ(m_url->text()), &page)) {
        // The window stays in its extracting look until Terminate.
        Prompt::message(tr("Cannot open file \"%1\".").arg(m_url->text()), Prompt::Kind::Error);
        return;
    }
    // Once the page text is in hand, Ok is enabled even if the parse below fails, so the user can
    // still accept values typed by hand.
    m_terminate->hide();
    m_extract->show();
    m_ok->setEnabled(true);
    const TExtractedSettings s = ExtractSettings(page);
    // On a parse error the title, description and keywords fields keep their earlier contents.
    if (!s.error.empty()) {
        m_progressLabel->hide();
        m_timer->stop();
        Prompt::message(tr("Cannot read the page: %1").arg(QString::fromStdString(s.error)), Prompt::Kind::Error);
        return;
    }
    m_description->setPlainText(toQ(s.description));
    // The list is cleared first so that repeated extracts replace the keywords instead of adding
    // to them.
    m_keywords->clear();
    for (const std::string& k : s.keywords)
        m_keywords->addItem(toQ(k));
    m_title->setText(toQ(s.title));
    m_progressLabel->hide();
    m_timer->stop();
    Prompt::message(tr("Finished"), Prompt::Kind::Information, Prompt::Ok);
}
